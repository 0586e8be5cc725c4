// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/QtPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace scrivolt {
namespace {

// A box belongs to the modal dialog it was raised from, otherwise to the main window,
// so that it is centred on it. The active window alone is not enough: between one box
// and the next (or after a file dialog) there often is none, and the box went to the
// middle of the screen.
QWidget* dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    if (qobject_cast<QMainWindow*>(active))
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    }
    return active;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

MessageResult resultOf(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        break;
    }
    return dismissedAnswer(buttons);
}

std::optional<FileDialogResult> runFileDialog(const FileDialogOptions& options,
                                              QFileDialog::AcceptMode mode)
{
    // The folder is set on its own: given to the constructor, a folder that does not
    // exist would become the file name.
    QFileDialog dialog(dialogParent(), options.title);
    if (QFileInfo(options.initialDirectory).isDir())
        dialog.setDirectory(options.initialDirectory);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(options.filters);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = options.filterIndex >= 1 && options.filterIndex <= filters.size()
                              ? options.filterIndex
                              : 1;
        dialog.selectNameFilter(filters.at(index - 1));
    }
    dialog.setDefaultSuffix(options.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    if (options.onTypeChange) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&options, &filters](const QString& filter) {
                             const auto index = filters.indexOf(filter);
                             if (index >= 0)
                                 options.onTypeChange(int(index) + 1);
                         });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileDialogResult{
        withDefaultExtension(dialog.selectedFiles().constFirst(), options.defaultExtension),
        int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

void showColourSwatch(QPushButton* button, const QColor& color)
{
    QPixmap swatch(16, 16);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
}

// Qt's font dialog has no colour among its effects; add a button to its Effects box.
void addColourButton(QFontDialog& dialog, QColor& color)
{
    for (auto* box : dialog.findChildren<QGroupBox*>()) {
        if (box->findChild<QCheckBox*>() == nullptr || box->layout() == nullptr)
            continue;
        auto* button = new QPushButton(QApplication::translate("scrivolt::QtPrompts", "&Colour..."), box);
        showColourSwatch(button, color);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &color, button] {
            const QColor chosen = QColorDialog::getColor(color, &dialog);
            if (chosen.isValid()) {
                color = chosen;
                showColourSwatch(button, color);
            }
        });
        box->layout()->addWidget(button);
        return;
    }
}

} // namespace

QStringList qtNameFilters(const QList<FileFilter>& filters)
{
    static const QRegularExpression patternTail(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList result;
    for (const FileFilter& filter : filters) {
        QString text = filter.name.trimmed();
        text.remove(patternTail);
        QStringList patterns = filter.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        const QString joined = patterns.join(QLatin1Char(' '));
        result << (text.isEmpty() ? joined : text + QStringLiteral(" (") + joined + QLatin1Char(')'));
    }
    return result;
}

MessageResult QtPrompts::message(MessageKind kind, const QString& text, MessageButtons buttons,
                                 const QString& caption)
{
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    if (buttons != MessageButtons::Ok) {
        first = QMessageBox::Yes;
        set = QMessageBox::Yes | QMessageBox::No;
        if (buttons == MessageButtons::YesNoCancel)
            set |= QMessageBox::Cancel;
    }
    QMessageBox box(iconOf(kind),
                    caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption, text,
                    set, dialogParent());
    box.setDefaultButton(first);
    // Plain text always: messages quote file names and user input.
    box.setTextFormat(Qt::PlainText);
    return resultOf(box.exec(), buttons);
}

std::optional<QString> QtPrompts::input(const QString& caption, const QString& prompt,
                                        const QString& defaultValue)
{
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    // The prompt is text, not a caption: an "&" in it (as in the example password) is
    // shown, not taken for a shortcut marker.
    dialog.setLabelText(QString(prompt).replace(QLatin1Char('&'), QStringLiteral("&&")));
    dialog.setTextValue(defaultValue);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<FileDialogResult> QtPrompts::openFile(const FileDialogOptions& options)
{
    return runFileDialog(options, QFileDialog::AcceptOpen);
}

std::optional<FileDialogResult> QtPrompts::saveFile(const FileDialogOptions& options)
{
    return runFileDialog(options, QFileDialog::AcceptSave);
}

std::optional<QColor> QtPrompts::chooseColor(const QColor& initial)
{
    QColorDialog dialog(initial, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<FontChoice> QtPrompts::chooseFont(const FontChoice& initial)
{
    QFontDialog dialog(initial.font, dialogParent());
    // The native dialogs cannot take the colour button.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QColor color = initial.color;
    addColourButton(dialog, color);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.selectedFont(), color};
}

} // namespace scrivolt
