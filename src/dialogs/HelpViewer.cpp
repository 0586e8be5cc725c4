// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/HelpViewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivolt {

namespace {

// One help file the program knows: the name callers pass, the language folder its pages live in
// under :/help/, and the window title shown while that file is open.
struct HelpFile {
    const char* name;
    const char* language;
    const char* title;
};

constexpr HelpFile helpFiles[] = {
    {"WordEng.hlp", "en", "Scrivolt 2 Help"},
    {"WordAfr.hlp", "af", "Scrivolt 2 Hulp"},
};

// Names match case-insensitively, so "wordafr.HLP" finds the second entry; the result points into
// the static table, or is null for any other name.
const HelpFile* findHelpFile(const QString& name)
{
    for (const HelpFile& file : helpFiles) {
        if (name.compare(QLatin1String(file.name), Qt::CaseInsensitive) == 0)
            return &file;
    }
    return nullptr;
}

// The contexts the program opens, by number.
struct HelpContext {
    int context;
    const char* page;
};

// pageUrl resolves a context only through this table, so a context number absent here gives an
// invalid URL.
constexpr HelpContext contexts[] = {
    {HelpViewer::contentsContext, "index.html"},
};

// The table of contents is the list of links on the index page, so one file says it.
QList<std::pair<QString, QString>> contentsLinks(const QString& language)
{
    // Reads the bundled index page, e.g. ":/help/af/index.html"; when it cannot be opened the list
    // stays empty and the contents pane shows nothing.
    QFile index(QStringLiteral(":/help/%1/index.html").arg(language));
    QList<std::pair<QString, QString>> links;
    if (!index.open(QIODevice::ReadOnly))
        return links;
    // Captures only links whose target is lowercase letters and hyphens ending in .html and whose
    // text holds no '<'; other anchors on the index page are not listed.
    static const QRegularExpression link(QStringLiteral("<a href=\"([a-z-]+\\.html)\">([^<]+)</a>"));
    const QString html = QString::fromUtf8(index.readAll());
    for (auto match = link.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // Each pair is (page file, title), in the order the links appear on the index page.
        links.append({found.captured(1), found.captured(2)});
    }
    return links;
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contentsButton = new QToolButton(this);
    contentsButton->setText(QStringLiteral("&Contents"));
    auto* back = new QToolButton(this);
    back->setText(QStringLiteral("< &Back"));
    auto* forward = new QToolButton(this);
    forward->setText(QStringLiteral("&Forward >"));
    buttons->addWidget(contentsButton);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    column->addLayout(buttons);

    // Contents list on the left, browser on the right; stretch factor 1 gives the browser all
    // growth on resize, starting from 190 and 590 pixels.
    auto* splitter = new QSplitter(this);
    m_contents = new QListWidget(splitter);
    m_browser = new QTextBrowser(splitter);
    m_browser->setOpenExternalLinks(true);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 590});
    column->addWidget(splitter, 1);

    // m_contentsPage is set by showHelp, so this button lands on the index page of the language
    // shown last.
    connect(contentsButton, &QToolButton::clicked, this, [this] { m_browser->setSource(m_contentsPage); });
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // The browser reports its history state, so Back and Forward are enabled only when there is a
    // page to go to.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    // Each list item carries its page URL under Qt::UserRole, set in fillContents.
    connect(m_contents, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_browser->setSource(item->data(Qt::UserRole).toUrl());
    });
    connect(m_contents, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_browser->setSource(item->data(Qt::UserRole).toUrl());
    });
    resize(820, 600);
}

// Example: ("WordEng.hlp", contentsContext) gives "qrc:/help/en/index.html"; an unknown file or
// context returns a default, invalid QUrl.
QUrl HelpViewer::pageUrl(const QString& helpFile, int context)
{
    const HelpFile* file = findHelpFile(helpFile);
    if (!file)
        return {};
    for (const HelpContext& entry : contexts) {
        if (entry.context == context)
            return QUrl(QStringLiteral("qrc:/help/%1/%2").arg(QLatin1String(file->language), QLatin1String(entry.page)));
    }
    return {};
}

void HelpViewer::fillContents(const QString& language)
{
    // The list is rebuilt only when the language changes, so repeated calls for the same help file
    // keep the list and its current item.
    if (language == m_language)
        return;
    m_language = language;
    m_contents->clear();
    for (const auto& [page, title] : contentsLinks(language)) {
        auto* item = new QListWidgetItem(title, m_contents);
        item->setData(Qt::UserRole, QUrl(QStringLiteral("qrc:/help/%1/%2").arg(language, page)));
    }
}

bool HelpViewer::showHelp(const QString& helpFile, int context)
{
    const QUrl url = pageUrl(helpFile, context);
    // A qrc URL's path with ':' in front is its resource path, e.g. "/help/en/index.html" becomes
    // ":/help/en/index.html"; a context in the table whose page is not bundled is refused here.
    if (!url.isValid() || !QFile::exists(QLatin1Char(':') + url.path()))
        return false;
    // Not null here: pageUrl returned a valid URL only after finding this file.
    const HelpFile* file = findHelpFile(helpFile);
    setWindowTitle(QLatin1String(file->title));
    const QString language = QLatin1String(file->language);
    // Back and Forward stay within one language's pages.
    const bool otherLanguage = language != m_language;
    // The comparison above must come first, since fillContents updates m_language.
    fillContents(language);
    m_contentsPage = pageUrl(helpFile, contentsContext);
    m_browser->setSource(url);
    // Cleared after setSource, so the new page is the only history entry and Back starts disabled.
    if (otherLanguage)
        m_browser->clearHistory();
    // Raising and activating also bring an already open window to the front.
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace scrivolt
