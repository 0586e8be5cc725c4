// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/QtPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace scrivolt {
namespace {

// Runs `act` on the modal dialog as soon as it is shown, from inside its event loop. A
// dialog that never appears fails the test instead of blocking it.
void onModal(std::function<void(QWidget*)> act)
{
    // The timer has no parent and deletes itself through deleteLater on both exits; its timeout
    // fires only once an event loop runs, which here is the dialog's own loop while the prompt
    // call blocks.
    auto* timer = new QTimer;
    // The counter is shared so that it lives on between ticks, even though the lambda holding it
    // is copied into the connection.
    auto tries = std::make_shared<int>(0);
    // Using the timer as the context object ties the connection to it, so the connection ends when
    // the timer is deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            // The timer stops before act runs because act may open another modal dialog and wait
            // in that dialog's loop; a running timer would then call act again on the new dialog.
            timer->stop();
            act(modal);
        } else if (++*tries > 200) {
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << "no modal dialog appeared";
        }
    });
    // Started before the prompt is called, so the first tick can only come from inside the
    // prompt's event loop.
    timer->start(5);
}

TEST(QtPromptsTest, MessageBoxesShowTheirTextIconAndButtonSet)
{
    const struct {
        MessageKind kind;
        MessageButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton click; // NoButton: close the box without choosing
        MessageResult expected;
    } cases[] = {
        {MessageKind::Confirmation, MessageButtons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, MessageResult::No},
        {MessageKind::Confirmation, MessageButtons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, MessageResult::Cancel},
        {MessageKind::Warning, MessageButtons::YesNo, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MessageResult::Yes},
        {MessageKind::Error, MessageButtons::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
         MessageResult::Ok},
        {MessageKind::Information, MessageButtons::Ok, QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::NoButton, MessageResult::Ok},
        {MessageKind::Plain, MessageButtons::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
         MessageResult::Ok},
    };
    const QString text = QStringLiteral("Save changes to <b>a.rtf</b>?");
    for (const auto& c : cases) {
        QString title;
        QString shownText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons shown;
        // The lambda fills these locals while message() is still running, and they are checked
        // only after it returns.
        onModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A fatal assertion inside the lambda returns from the lambda only, not from the test.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            shownText = box->text();
            icon = box->icon();
            shown = box->standardButtons();
            // Rejecting stands for closing the box without choosing: with Cancel among the buttons
            // it must read as Cancel, and with only Ok it must read as Ok.
            if (c.click == QMessageBox::NoButton)
                box->reject();
            else
                box->button(c.click)->click();
        });
        // Every case uses a fresh QtPrompts and the same text, so the title must be the caption
        // and the text must come back as given, tags included.
        const MessageResult result = QtPrompts().message(c.kind, text, c.buttons, QStringLiteral("Caption"));
        EXPECT_EQ(result, c.expected) << int(c.kind) << " / " << int(c.click);
        EXPECT_EQ(title, QStringLiteral("Caption"));
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(QtPromptsTest, MessageBoxWithoutCaptionIsTitledWithTheApplication)
{
    // The display name is global state, so it is saved here and put back as soon as the box
    // closes.
    const QString saved = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Scrivolt 2"));
    QString title;
    onModal([&](QWidget* modal) {
        title = modal->windowTitle();
        qobject_cast<QMessageBox*>(modal)->accept();
    });
    // No caption is passed, so the title must be the display name set above.
    QtPrompts().message(MessageKind::Information, QStringLiteral("There is nothing to save!"));
    QGuiApplication::setApplicationDisplayName(saved);
    EXPECT_EQ(title, QStringLiteral("Scrivolt 2"));
}

TEST(QtPromptsTest, InputBoxReturnsTheTextOrNothingOnCancel)
{
    // Runs once accepting and once cancelling the same input box.
    for (const bool accept : {true, false}) {
        QString label;
        QString initial;
        onModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            const auto labels = dialog->findChildren<QLabel*>();
            // The box must show exactly one label, the prompt text.
            ASSERT_EQ(labels.size(), 1);
            label = labels.first()->text();
            initial = dialog->textValue();
            // The text is replaced before closing, so an accepted box must return "abcdef" rather
            // than the initial value.
            dialog->setTextValue(QStringLiteral("abcdef"));
            accept ? dialog->accept() : dialog->reject();
        });
        const auto answer = QtPrompts().input(QStringLiteral("Protection Password"),
                                              QStringLiteral("Enter any four Characters: eg. %7&K"),
                                              QStringLiteral("%7&K"));
        // The label has the text box as its buddy, so a single "&" would hide itself
        // and underline the K: the example password must be shown as it is.
        EXPECT_EQ(label, QStringLiteral("Enter any four Characters: eg. %7&&K"));
        EXPECT_TRUE(QKeySequence::mnemonic(label).isEmpty());
        // The third argument is the box's initial text, kept with its single ampersand.
        EXPECT_EQ(initial, QStringLiteral("%7&K"));
        EXPECT_EQ(answer, accept ? std::optional<QString>(QStringLiteral("abcdef")) : std::nullopt);
    }
}

// Right after another box or a file dialog closes there often is no active window; the
// box must still be centred on the main window, or on the modal dialog in front of it.
TEST(QtPromptsTest, BoxesBelongToTheModalDialogOrElseTheMainWindow)
{
    QMainWindow window;
    window.show();
    // With no active window, as right after another dialog closes, the box must still find the
    // main window.
    QApplication::setActiveWindow(nullptr);
    QWidget* parent = nullptr;
    onModal([&](QWidget* modal) {
        parent = modal->parentWidget();
        qobject_cast<QMessageBox*>(modal)->accept();
    });
    QtPrompts().message(MessageKind::Plain, QStringLiteral("Your File [a.rtf] is now Protected"));
    EXPECT_EQ(parent, &window);

    QDialog dialog(&window);
    QWidget* innerParent = nullptr;
    // The outer action runs in the dialog's loop and queues a second onModal before calling
    // message; message's own loop then shows the box, which the inner action closes, and only
    // after that is the dialog accepted.
    onModal([&](QWidget* modal) {
        onModal([&](QWidget* box) {
            innerParent = box->parentWidget();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        QtPrompts().message(MessageKind::Information, QStringLiteral("inner"));
        qobject_cast<QDialog*>(modal)->accept();
    });
    dialog.exec();
    // The box opened over the modal dialog must have that dialog, not the main window, as its
    // parent.
    EXPECT_EQ(innerParent, &dialog);
}

TEST(QtPromptsTest, OpenDialogStartsInItsFolderWithAnEmptyName)
{
    QTemporaryDir dir;
    // Runs once with an existing folder and once with a Documents subfolder that was never
    // created.
    for (const QString& folder : {dir.path(), dir.filePath(QStringLiteral("Documents"))}) {
        SCOPED_TRACE(folder.toStdString());
        FileDialogOptions options;
        options.initialDirectory = folder;
        QString name = QStringLiteral("<not shown>");
        QString shownFolder;
        onModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // If the name edit is not found, name keeps "<not shown>" and the check below fails.
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name = edit->text();
            shownFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
        EXPECT_EQ(QtPrompts().openFile(options), std::nullopt);
        EXPECT_EQ(name, QString()) << "a missing folder must not become the file name";
        // Only the existing folder's path is compared; for the missing one, only the empty name is
        // checked.
        if (folder == dir.path()) {
            EXPECT_EQ(shownFolder, dir.path());
        }
    }
}

TEST(QtPromptsTest, TypeListsKeepTheirOrderAndFilterByTheirPatterns)
{
    // Labels are expected to be rewritten from their patterns: "( *.doc ) " becomes "(*.doc)",
    // "(*pdf)" becomes "(*.pdf)", semicolons become spaces, and an empty label leaves the bare
    // pattern. The order and the '&' stay.
    const QList<FileFilter> filters = {
        {QStringLiteral("Rich Text Files (*.rtf)"), QStringLiteral("*.rtf")},
        {QStringLiteral("Word 97-2003 & 6.0/95 - RTF ( *.doc ) "), QStringLiteral("*.doc")},
        {QStringLiteral("Portable Document Format (*pdf)"), QStringLiteral("*.pdf")},
        {QStringLiteral("All (*.jpg;*.jpeg)"), QStringLiteral("*.jpg;*.jpeg")},
        {QString(), QStringLiteral("*.*")},
    };
    EXPECT_EQ(qtNameFilters(filters),
              (QStringList{QStringLiteral("Rich Text Files (*.rtf)"),
                           QStringLiteral("Word 97-2003 & 6.0/95 - RTF (*.doc)"),
                           QStringLiteral("Portable Document Format (*.pdf)"),
                           QStringLiteral("All (*.jpg *.jpeg)"), QStringLiteral("*.*")}));
}

TEST(QtPromptsTest, SaveDialogIsSetUpAndAddsTheDefaultExtension)
{
    QTemporaryDir dir;
    FileDialogOptions options;
    options.title = QStringLiteral("Export Document As PDF");
    options.filters = {{QStringLiteral("Portable Document Format (*pdf)"), QStringLiteral("*.pdf")},
                       {QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("*.bmp")}};
    // filterIndex counts from 1, so 2 selects the second type, Windows Bitmap, as the
    // selectedFilter check shows.
    options.filterIndex = 2;
    options.defaultExtension = QStringLiteral("pdf");
    options.initialDirectory = dir.path();
    options.fileName = QStringLiteral("Untitled - PDF");
    QList<int> typeChanges;
    options.onTypeChange = [&](int index) { typeChanges << index; };

    QString title;
    QStringList nameFilters;
    QString selectedFilter;
    QString suffix;
    onModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        nameFilters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        suffix = dialog->defaultSuffix();
        // The user picks the first type in the dialog's type box.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // Up moves the type box from the bitmap entry to the PDF entry, so onTypeChange is called
        // once with 1, also counting from 1.
        QTest::keyClick(types, Qt::Key_Up);
        // accept() is protected in QFileDialog; it is still the dialog's slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto result = QtPrompts().saveFile(options);

    EXPECT_EQ(title, options.title);
    EXPECT_EQ(nameFilters, qtNameFilters(options.filters));
    EXPECT_EQ(selectedFilter, QStringLiteral("Windows Bitmap (*.bmp)"));
    EXPECT_EQ(suffix, QStringLiteral("pdf"));
    EXPECT_EQ(typeChanges, QList<int>{1});
    ASSERT_TRUE(result);
    // The typed name has no extension, so the default suffix is appended: "Untitled - PDF" becomes
    // "Untitled - PDF.pdf" in the chosen folder.
    EXPECT_EQ(result->fileName, dir.filePath(QStringLiteral("Untitled - PDF.pdf")));
    // The returned index follows the type picked in the dialog, not the 2 passed in.
    EXPECT_EQ(result->filterIndex, 1);
}

TEST(QtPromptsTest, FontDialogCarriesTheColourAlongTheFont)
{
    bool hasColourButton = false;
    onModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (auto* button : dialog->findChildren<QPushButton*>())
            hasColourButton |= button->text() == QStringLiteral("&Colour...");
        dialog->accept();
    });
    // Font and colour go in together; accepting without changes must return both as given, with
    // the colour checked against its exact components.
    const auto choice = QtPrompts().chooseFont({QFont(QStringLiteral("Liberation Serif"), 14), QColor(0x12, 0x34, 0x56)});
    EXPECT_TRUE(hasColourButton);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->font.pointSize(), 14);
    EXPECT_EQ(choice->color, QColor(0x12, 0x34, 0x56));
}

} // namespace
} // namespace scrivolt
