// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ParagraphCommands.h"

#include "app/CommandRegistry.h"
#include "app/commands/RulerDrag.h"
#include "app/DocumentSession.h"
#include "app/CommandHost.h"
#include "app/widgets/Ruler.h"
#include "dialogs/NumberingDialog.h"
#include "dialogs/ParagraphDialog.h"
#include "document/TextModel.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RichTextEdit.h"
#include "platform/Prompts.h"
#include "platform/Services.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace scrivolt {

namespace {

// Indexed by the paragraph's alignment.
const CommandId kAlignIds[] = {CommandId::AlignLeft, CommandId::AlignRight, CommandId::AlignCenter,
                               CommandId::Justify};

// The whole answer must be an integer, as the classic conversion demands.
int toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

// Calls back after every resize of the watched widget.
class ResizeFollower : public QObject {
public:
    explicit ResizeFollower(std::function<void()> onResize) : m_onResize(std::move(onResize)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

// The window's own surface is hardly ever repainted under Qt, and the editor takes its
// final size only after the window's resize: the layout follows the editor's size.
ParagraphCommands::ParagraphCommands(CommandHost& host, DocumentSession& session)
    : m_host(host), m_session(session), m_layoutFollower(std::make_unique<ResizeFollower>([this] {
          applyEditorLayout();
          placeRulerMarkers();
      }))
{
    m_host.editor().installEventFilter(m_layoutFollower.get());
}

ParagraphCommands::~ParagraphCommands() = default;

void ParagraphCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    registry.add({
        {FormatParagraph, "&Paragraph...", {}, "|Set the Paragraph's Indents and Alignment.",
         [this] { formatParagraph(); }},
        {FormatNumbering, "&Numbering...", {}, "|Number or Bullet the Paragraphs.", [this] { formatNumbering(); }},
        {ToggleWordWrap, "WordWrap On", {}, "|Switch Word Wrapping On or Off.", [this] { toggleWordWrap(); }},
        {SetRightMargin, "Set Right Margin...", {}, "|Set the Right Margin in Pixels.",
         [this] { setRightMargin(); }},
        {DefaultRightMargin, "Default Right Margin", {}, "|Restore the Default Right Margin.",
         [this] { applyDefaultRightMargin(); }},
        {AlignLeft, "Align Left", {}, "Align Left|Align the Paragraph to the Left.", [this] { alignParagraphs(0); }},
        {AlignCenter, "Center", {}, "Center|Center the Paragraph.", [this] { alignParagraphs(2); }},
        {AlignRight, "Align Right", {}, "Align Right|Align the Paragraph to the Right.",
         [this] { alignParagraphs(1); }},
        {Justify, "Justify", {}, "Justify|Justify the Paragraph.", [this] { alignParagraphs(3); }},
        {Bullets, "Bullets", {}, "Bullets|Bulleted Paragraphs.", [this] { toggleBullets(); }},
    });
    // One group in which a click on the pushed button raises it, leaving all up.
    m_alignGroup = new QActionGroup(registry.action(CommandId::AlignLeft)->parent());
    m_alignGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandId id : kAlignIds) {
        QAction* button = registry.action(id);
        button->setCheckable(true);
        m_alignGroup->addAction(button);
    }
    registry.action(CommandId::Bullets)->setCheckable(true);
    registry.action(CommandId::ToggleWordWrap)->setCheckable(true);
}

void ParagraphCommands::alignParagraphs(int tag)
{
    if (m_session.updatingFormatBar)
        return;
    RichTextEdit& editor = m_host.editor();
    editor.enableAdvancedTypography();
    ParagraphAlignment alignment;
    switch (tag) {
    case 0:
        alignment = paLeft;
        break;
    case 1:
        alignment = paRight;
        break;
    case 2:
        alignment = paCenter;
        break;
    case 3:
        editor.enableAdvancedTypography();
        alignment = paJustify;
        break;
    default:
        return;
    }
    editor.paragraphAttributes().setAlignment(alignment);
}

void ParagraphCommands::toggleBullets()
{
    if (m_session.updatingFormatBar)
        return;
    const bool down = m_host.commands().action(CommandId::Bullets)->isChecked();
    m_host.editor().paragraphAttributes().setNumbering(down ? nmBullet : nmNone);
}

void ParagraphCommands::formatParagraph()
{
    ParagraphDialog dialog(m_host.editor(), &m_host.asWidget());
    dialog.editParagraphFormat();
    m_host.focusEditor();
}

void ParagraphCommands::formatNumbering()
{
    m_host.numberingDialog()->showModal();
}

void ParagraphCommands::toggleWordWrap()
{
    RichTextEdit& editor = m_host.editor();
    QAction* item = m_host.commands().action(CommandId::ToggleWordWrap);
    const bool wrapping = editor.wordWrap();
    editor.setWordWrap(!wrapping);
    item->setChecked(wrapping);
    item->setText(wrapping ? QStringLiteral("WordWrap Off") : QStringLiteral("WordWrap On"));
    // The right margin holds only for wrapped lines: the right marker moves with the column.
    placeRulerMarkers();
}

void ParagraphCommands::setRightMargin()
{
    const QString answer = services()
                               .prompts
                               ->input(QStringLiteral("Right Margin Size"),
                                       QStringLiteral("Enter the Right Margin Width (0-550) in pixels"), QString())
                               .value_or(QString())
                               .left(3);
    if (answer.isEmpty())
        return;
    const int pixels = toInteger(answer);
    if (pixels > largestRightMargin) {
        services().prompts->message(MessageKind::Plain, QStringLiteral("Invalid Width"));
        return;
    }
    // The margin is an unsigned 16-bit count; a negative answer gives no margin at all
    // rather than a huge one.
    m_host.editor().setRightMargin(std::max(0, pixels));
    m_host.focusEditor();
}

QSize ParagraphCommands::editorClientSize(const RichTextEdit& editor)
{
    QSize size = editor.contentsRect().size();
    if (editor.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rwidth() -= editor.verticalScrollBar()->sizeHint().width();
    if (editor.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rheight() -= editor.horizontalScrollBar()->sizeHint().height();
    return size;
}

void ParagraphCommands::applyEditorLayout()
{
    RichTextEdit& editor = m_host.editor();
    const int left = gutterWidth + (editor.selectionBar() ? 3 : 0);
    const QSize client = editorClientSize(editor);
    editor.setFormattingRect(QRect(QPoint(left, 0), QPoint(client.width() - gutterWidth - 1, client.height() - 1)));
    // Only a pending default: repaints and the editor's own resizes come often, and a margin
    // the user set with the ruler or the menu lasts until the window's next resize.
    applyDefaultRightMargin();
}

void ParagraphCommands::applyDefaultRightMargin()
{
    if (m_session.defaultMarginPending)
        applyWindowMargin();
}

void ParagraphCommands::applyWindowMargin()
{
    // The fixed column belongs to wide windows; a narrower one gives its text the whole
    // width, so a margin left over from a wider window cannot squeeze it.
    const bool wide = m_host.asWidget().frameGeometry().width() >= wideWindowWidth;
    m_session.rightMarginPixels = wide ? m_host.asWidget().width() - textColumnWidth : 0;
    m_host.editor().setRightMargin(m_session.rightMarginPixels);
    m_session.defaultMarginPending = false;
}

void ParagraphCommands::showBulletState()
{
    const bool numbered = m_host.editor().paragraphAttributes().numbering() != nmNone;
    m_host.commands().action(CommandId::Bullets)->setChecked(numbered);
}

void ParagraphCommands::showAlignmentState()
{
    const int alignment = m_host.editor().paragraphAttributes().alignment();
    for (int tag = 0; tag < 4; ++tag)
        m_host.commands().action(kAlignIds[tag])->setChecked(tag == alignment);
}

} // namespace scrivolt

namespace scrivolt {

void ParagraphCommands::placeRulerMarkers()
{
    ParagraphAttributes& paragraph = m_host.editor().paragraphAttributes();
    const int first = paragraph.firstIndent();
    Ruler& ruler = m_host.ruler();
    ruler.firstInd().setCentreX(indentToRulerX(first, Side::Left));
    ruler.leftInd().setCentreX(indentToRulerX(first + paragraph.leftIndent(), Side::Left));
    ruler.rightInd().setCentreX(indentToRulerX(paragraph.rightIndent(), Side::Right));
}

int ParagraphCommands::indentToRulerX(int points, Side side) const
{
    const int pixels = int(twipsToPixels(pointsToTwips(points))); // truncated toward zero
    const QRect rect = m_host.editor().formattingRect();
    const QPoint inEditor = side == Side::Left ? QPoint(rect.left() + pixels, rect.top())
                                               : QPoint(rect.left() + rect.width() - pixels, rect.top() + rect.height());
    return m_host.ruler().mapFromGlobal(m_host.editor().mapToGlobal(inEditor)).x();
}

} // namespace scrivolt

namespace scrivolt {

int ParagraphCommands::rulerXToIndent(int x, Side side) const
{
    const int inEditor = m_host.editor().mapFromGlobal(m_host.ruler().mapToGlobal(QPoint(x, 0))).x();
    const QRect rect = m_host.editor().formattingRect();
    const int distance = side == Side::Left ? inEditor - rect.left() : rect.left() + rect.width() - inEditor;
    return twipsToPoints(pixelsToTwips(distance)); // truncated toward zero
}

void ParagraphCommands::connectRuler()
{
    m_rulerDrag = std::make_unique<RulerDrag>(m_host, m_session, *this);
}

} // namespace scrivolt
