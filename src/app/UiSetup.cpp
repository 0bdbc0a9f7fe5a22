/*
 * Sets up the Japanese translation and font for the whole application and builds the Open dialog
 * for course files. The first two need an existing application object and should run before
 * widgets are created, as texts are translated when a widget asks for them.
 */
#include "app/UiSetup.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTreeView>

#include "app/dialogs/DialogUtil.h"

bool InstallQtJapanese() {
    static bool installed = false;
    if (installed) return true;
    // Qt does not take over the translator on installation, so the application object is its
    // parent and keeps it alive. A failed load leaves the flag unset, and the next call tries
    // again.
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = true;
    return true;
}

void ApplyUiFont() {
    // A second call sets the same families again, since JapaneseUiFont skips names it already has.
    QApplication::setFont(JapaneseUiFont(QApplication::font()));
}

QFileDialog* MakeOpenDialog(QWidget* parent, const QString& dir) {
    auto* dlg = new QFileDialog(parent, QStringLiteral("開く"), dir,
                                QStringLiteral("Qorvex ﾌｧｲﾙ (*.qvx);;すべてのﾌｧｲﾙ (*)"));
    dlg->setObjectName(QStringLiteral("openDialog"));
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setFileMode(QFileDialog::ExistingFile);
    dlg->setViewMode(QFileDialog::Detail);
    // Qt sizes the columns for English samples ("mp3Folder", "10/29/81
    // 02:02PM"); Japanese type names and dates are wider. The size, type and
    // date columns follow their contents, the name column takes the rest.
    if (auto* tree = dlg->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        // Otherwise the last column would stretch as well and compete with the name column for the
        // spare width.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < header->count(); ++c)
            header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    const QFontMetrics fm(dlg->font());
    // With characters 8 pixels wide and 16 high, the dialog gets at least 960 by 448 pixels.
    dlg->resize(std::max(dlg->sizeHint().width(), fm.averageCharWidth() * 120),
                std::max(dlg->sizeHint().height(), fm.height() * 28));
    return dlg;
}
