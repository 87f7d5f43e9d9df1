#include "shell/standardiconstyle.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Whether one of Qt's image format plugins (gif, ico, jpeg, ...) is loaded in this process.
bool imageFormatPluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

bool imageFormatPluginsInstalled() {
    return !QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"))
                .entryList(QDir::Files)
                .isEmpty();
}

const QStyle::StandardPixmap kKinds[] = {
    QStyle::SP_DialogOkButton,     QStyle::SP_DialogCancelButton,
    QStyle::SP_DialogApplyButton,  QStyle::SP_DialogSaveButton,
    QStyle::SP_TrashIcon,          QStyle::SP_ComputerIcon,
    QStyle::SP_FileDialogListView, QStyle::SP_ToolBarHorizontalExtensionButton,
};

} // namespace

// Every icon of the program's dialogs and of the main window's menu bar is drawn without Qt
// loading an image format plugin; the plain style loads them for the same icons.
TEST(StandardIconStyle, IconsAreReadWithoutLoadingImageFormatPlugins) {
    if (imageFormatPluginLoaded())
        GTEST_SKIP() << "an earlier test of this process loaded them";
    StandardIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    for (QStyle::StandardPixmap kind : kKinds) {
        SCOPED_TRACE(int(kind));
        const QIcon icon = style.standardIcon(kind);
        for (int size : {16, 32, 48})
            EXPECT_FALSE(icon.pixmap(size).isNull());
        EXPECT_FALSE(icon.pixmap(16, QIcon::Disabled).isNull());
    }
    EXPECT_FALSE(imageFormatPluginLoaded());

    if (!imageFormatPluginsInstalled())
        return;
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
    plain->standardIcon(QStyle::SP_DialogOkButton);
    EXPECT_TRUE(imageFormatPluginLoaded()); // what the check above would have seen
}

// The icons are the ones the plain style gives, pixel for pixel, at every size asked for, in
// every mode a button paints.
TEST(StandardIconStyle, IconsLookAsThePlainStyleDrawsThem) {
    StandardIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
    for (QStyle::StandardPixmap kind : kKinds) {
        const QIcon ours = style.standardIcon(kind);
        const QIcon theirs = plain->standardIcon(kind);
        for (int size : {8, 16, 24, 32, 48, 128}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", " << size << " px");
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                const QImage a =
                    ours.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage b =
                    theirs.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_EQ(a.size(), b.size()) << "mode " << int(mode);
                EXPECT_TRUE(a == b) << "mode " << int(mode);
            }
        }
    }
}

// One icon per kind, shared by every window that asks for it.
TEST(StandardIconStyle, EachKindIsMadeOnce) {
    StandardIconStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    for (QStyle::StandardPixmap kind : {QStyle::SP_DialogOkButton, QStyle::SP_MessageBoxCritical}) {
        SCOPED_TRACE(int(kind));
        const QIcon first = style.standardIcon(kind);
        EXPECT_FALSE(first.isNull());
        EXPECT_EQ(style.standardIcon(kind).cacheKey(), first.cacheKey());
    }
    EXPECT_NE(style.standardIcon(QStyle::SP_DialogOkButton).cacheKey(),
              style.standardIcon(QStyle::SP_DialogCancelButton).cacheKey());
}
