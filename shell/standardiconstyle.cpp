#include "shell/standardiconstyle.h"

#include "shell/pngiconengine.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleOption>
#include <algorithm>

namespace {

// Where Qt's common style keeps the pictures of a standard icon (the sizes it uses), and the name
// of the icon in a desktop's icon theme that Qt prefers to them (none where Qt asks no theme).
struct Source {
    QStyle::StandardPixmap kind;
    const char* files;
    int sizes[3]; // 0: no more
    const char* themeName;
};

constexpr Source kSources[] = {
    {QStyle::SP_DialogOkButton, "standardbutton-ok", {16, 32, 128}, nullptr},
    {QStyle::SP_DialogCancelButton, "standardbutton-cancel", {16, 32, 128}, "dialog-cancel"},
    {QStyle::SP_DialogApplyButton, "standardbutton-apply", {16, 32, 128}, "dialog-ok-apply"},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", {16, 32, 128}, "document-save"},
    {QStyle::SP_TrashIcon, "trash", {16, 32, 128}, "user-trash"},
    {QStyle::SP_ComputerIcon, "computer", {16, 0, 0}, "computer"},
    {QStyle::SP_FileDialogListView, "viewlist", {16, 32, 128}, "view-list-details"},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {8, 16, 32}, nullptr},
};

QStringList filesOf(const Source& source) {
    QStringList files;
    for (int size : source.sizes) {
        if (size == 0)
            break;
        const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(QLatin1String(source.files))
                                 .arg(size);
        if (!QFile::exists(path))
            return {}; // another Qt than this was written for: its own icon then
        files.append(path);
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
        QStringList files = filesOf(*source);
        if (!files.isEmpty())
            return QIcon(new PngIconEngine(std::move(files)));
    }
    return QProxyStyle::standardIcon(kind, nullptr, nullptr);
}
