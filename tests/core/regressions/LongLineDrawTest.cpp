// Text past display column 1,024. Lines were drawn only up to their first
// 1,024 expanded cells, while the target frame and the cursor of a cursor
// question were drawn wherever they lay: on a long line the player chased a
// frame on a blank row. Now the painters draw the cells the pane shows,
// however far along the line they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "game/Draw.h"
#include "game/GameController.h"
#include "game/PaneScroll.h"
#include "game/QorvexDoc.h"
#include "game/TargetView.h"

namespace {

// Keeps the cell each text call covers: (line, display column) -> byte.
class CCellSurface : public CDrawSurface {
public:
    explicit CCellSurface(const CGridWindow& window) : m_window(window) {}
    CGridWindow Window() const override { return m_window; }
    void DrawText(int x, int y, std::string_view sjis, CColor color) override {
        if (color != kTextColor || x < ColumnToX(0, false)) return;
        const int line = (y - LineToY(0)) / g_lineStep;
        const int col = x / g_charWidth - 1;
        for (size_t i = 0; i < sjis.size(); ++i)
            m_cells.push_back({line, col + static_cast<int>(i), sjis[i]});
    }
    void InvertRect(const CPixelRect&) override {}
    void FrameRect(const CPixelRect& rect, CColor) override { m_frames.push_back(rect); }
    // The byte drawn at (line, column), or 0.
    char At(int line, int column) const {
        for (const auto& c : m_cells)
            if (c.m_line == line && c.m_column == column) return c.m_byte;
        return 0;
    }
    struct CCell {
        int m_line, m_column;
        char m_byte;
    };
    std::vector<CCell> m_cells;
    std::vector<CPixelRect> m_frames;
    CGridWindow m_window;
};

std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>('0' + i % 10));
    return s;
}

CGridWindow WindowOf(const CScrollPos& scroll, int lines, int columns) {
    return {scroll.m_line, scroll.m_line + lines, scroll.m_column, scroll.m_column + columns};
}

TEST(LongLineDraw, TheTargetPastColumn1024LiesOnDrawnText) {
    for (const int column : {1023, 1024, 1500, 40000}) {
        CEngine e;
        e.Load({"short", Digits(column + 100), "\tlast"}, false);
        e.doc.m_targetPos = CTextPos(1, column);
        e.SetCursor(1, column - 3);
        CPaneScrolls scrolls;
        FollowGame(scrolls, *e.game, {20, 61}, {20, 61});  // 60 text columns after the margin
        const CScrollPos scroll = scrolls.m_edit;
        CCellSurface s(WindowOf(scroll, 20, 60));
        e.game->OnDraw(s);
        ASSERT_EQ(s.m_frames.size(), 1u) << column;
        EXPECT_EQ(s.m_frames[0].left, ColumnToX(column, false) - 1) << column;
        EXPECT_EQ(s.At(1, column), static_cast<char>('0' + column % 10)) << column;
        EXPECT_EQ(s.At(1, scroll.m_column + 59),
                  static_cast<char>('0' + (scroll.m_column + 59) % 10))
            << column;
    }
}

TEST(LongLineDraw, TheTargetPaneDrawsPastColumn1024Too) {
    CEngine e;
    const std::string line = Digits(3000);
    e.Load({line}, true, {line + "x"});
    e.doc.m_editQuestion = true;
    CTargetView target(e.app, e.doc);
    CCellSurface s(WindowOf({0, 2990}, 10, 20));
    target.OnDraw(s);
    EXPECT_EQ(s.At(0, 2995), '5');
    EXPECT_EQ(s.At(0, 3000), 'x');
}

}  // namespace
