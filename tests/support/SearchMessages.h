// The messages of a search that finds nothing and of a pattern address
// without its closing delimiter, shared by the search and ex line tests
// (UTF-8; compare through Sjis()).
#pragma once

inline constexpr char kNoMatch[] = "検索パターンがマッチしませんでした。";
inline constexpr char kNoPattern[] = "検索パターンが指定されていません。";
inline constexpr char kBadPattern[] = "パターン指定が不正です。";
