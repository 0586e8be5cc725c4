// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The print preview window: lays the editor's document out into pages afresh whenever the
// window becomes active, and shows them with a navigator, thumbnails, printer and paper
// lists, an orientation picker, printing, and the margins and header/footer dialogs. It
// is created once and shown modally; the page margins travel to and from the main
// window's print margins.
#include "layout/DocumentPrinter.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QTextDocument;

namespace scrivolt {

class HeaderFooterDialog;
class PageMarginsDialog;
class PageNavigator;
class PreviewWidget;
class PropertyComboBox;
class PropertyGraphic;
class RtfPagination;
class Thumbnails;

class PrintPreviewWindow : public QDialog {
    Q_OBJECT

public:
    using DocumentSource = std::function<const QTextDocument&()>;

    // `document` gives the editor's document at each layout; `printMargins` (whole
    // millimetres) and `lastOpenFileName` belong to the main window and outlive this.
    PrintPreviewWindow(DocumentSource document, PrintMargins& printMargins,
                       const QString& lastOpenFileName, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // Null once released.
    PreviewWidget* preview() const { return m_preview; }
    Thumbnails* thumbnails() const { return m_thumbnails; }
    RtfPagination* pagination() const { return m_pagination; }
    PageNavigator& navigator() const { return *m_navigator; }
    PropertyComboBox& printerList() const { return *m_printerList; }
    PropertyComboBox& paperList() const { return *m_paperList; }
    PropertyGraphic& orientationPicker() const { return *m_orientationPicker; }
    PropertyGraphic& multipagePicker() const { return *m_multipagePicker; }
    QLabel& pageLabel() const { return *m_pageLabel; }
    PageMarginsDialog& marginsDialog() const { return *m_marginsDialog; }
    HeaderFooterDialog& headerFooterDialog() const { return *m_headerFooterDialog; }

    // Lays the document out afresh and shows its first page whole: what every activation
    // of the window does.
    void refresh();
    // Lays the document out afresh at the current settings and shows its first page.
    void relayOut();
    bool printCurrentPage();
    bool printAllPages();
    // The two dialogs, modal; on Apply the preview takes their values.
    void editMargins();
    void editHeaderFooter();

    // Frees the preview, its paginator and the thumbnails ahead of the windows at program
    // exit; the window shows nothing afterwards.
    void releaseControls();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Empties the pages and lays the editor's document out on them afresh.
    void layOutDocument();
    void createControls();
    void configurePreview();
    void showPageNumber();
    void requestRefresh();
    void runRefresh();
    void preparePrinting();
    void centreOnMainWindow(QDialog& dialog) const;

    DocumentSource m_document;
    PrintMargins& m_printMargins;
    const QString& m_lastOpenFileName;
    PreviewWidget* m_preview = nullptr;
    RtfPagination* m_pagination = nullptr;
    Thumbnails* m_thumbnails = nullptr;
    PageNavigator* m_navigator = nullptr;
    PropertyComboBox* m_printerList = nullptr;
    PropertyComboBox* m_paperList = nullptr;
    PropertyGraphic* m_orientationPicker = nullptr;
    PropertyGraphic* m_multipagePicker = nullptr;
    QLabel* m_pageLabel = nullptr;
    PageMarginsDialog* m_marginsDialog = nullptr;
    HeaderFooterDialog* m_headerFooterDialog = nullptr;
    bool m_firstActivation = true;
    // The hidden copy of the editor's document that the pages show. The editor cannot
    // change the document while this modal window is shown, so every layout after the
    // first reuses it instead of copying a long document again.
    const QTextDocument* m_shownCopy = nullptr;
    bool m_refreshPending = false;
    // Another window of the program was active since the last refresh.
    bool m_wasInactive = false;
};

} // namespace scrivolt
