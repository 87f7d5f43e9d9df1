#include "shell/standardiconstyle.h"

#include "shell/pngiconengine.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleOption>
#include <algorithm>
#include <vector>

namespace {

// Where Qt's common style keeps the pictures of a standard icon, and the name of the icon in a
// desktop's icon theme that Qt prefers to them (none where Qt asks no theme).
struct Source {
    QStyle::StandardPixmap kind;
    const char* files;
    const char* themeName;
};

constexpr Source kSources[] = {
    {QStyle::SP_DialogOkButton, "standardbutton-ok", nullptr},
    {QStyle::SP_DialogCancelButton, "standardbutton-cancel", "dialog-cancel"},
    {QStyle::SP_DialogApplyButton, "standardbutton-apply", "dialog-ok-apply"},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", "document-save"},
    {QStyle::SP_TrashIcon, "trash", "user-trash"},
    {QStyle::SP_ComputerIcon, "computer", "computer"},
    {QStyle::SP_FileDialogListView, "viewlist", "view-list-details"},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", nullptr},
};

std::vector<PngIconEngine::File> filesOf(const char* name) {
    std::vector<PngIconEngine::File> files;
    for (int size : {8, 16, 24, 32, 48, 64, 128}) {
        const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(QLatin1String(name))
                                 .arg(size);
        if (QFile::exists(path))
            files.push_back({size, path});
    }
    return files;
}

bool themeHas(const char* name) {
    return name && QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty() &&
           QIcon::hasThemeIcon(QLatin1String(name));
}

} // namespace

StandardIconStyle::StandardIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon StandardIconStyle::standardIcon(StandardPixmap kind, const QStyleOption* option,
                                      const QWidget* widget) const {
    // The icons are the same for every window of a left-to-right program; a mirrored one is
    // the base style's business.
    const bool mirrored =
        option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    if (mirrored)
        return QProxyStyle::standardIcon(kind, option, widget);
    auto it = m_icons.find(kind);
    if (it == m_icons.end())
        it = m_icons.emplace(kind, makeIcon(kind)).first;
    return it->second;
}

QIcon StandardIconStyle::makeIcon(StandardPixmap kind) const {
    const auto source = std::find_if(std::begin(kSources), std::end(kSources),
                                     [kind](const Source& s) { return s.kind == kind; });
    if (source != std::end(kSources) && !themeHas(source->themeName)) {
        std::vector<PngIconEngine::File> files = filesOf(source->files);
        if (!files.empty())
            return QIcon(new PngIconEngine(std::move(files)));
    }
    return QProxyStyle::standardIcon(kind, nullptr, nullptr);
}
