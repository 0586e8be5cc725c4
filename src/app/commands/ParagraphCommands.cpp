// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/ParagraphCommands.h"

#include "app/CommandRegistry.h"
#include "app/commands/RulerDrag.h"
#include "app/DocumentSession.h"
#include "app/MainWindow.h"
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
    explicit ResizeFollower(std::function<void()> onResize) : onResize_(std::move(onResize)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            onResize_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onResize_;
};

} // namespace

// The window's own surface is hardly ever repainted under Qt, and the editor takes its
// final size only after the window's resize: the layout follows the editor's size.
ParagraphCommands::ParagraphCommands(MainWindow& form, DocumentSession& session)
    : form_(form), session_(session), layoutFollower_(std::make_unique<ResizeFollower>([this] {
          ApplyEditorLayout();
          PlaceRulerMarkers();
      }))
{
    form_.Editor.installEventFilter(layoutFollower_.get());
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
         [this] { ApplyDefaultRightMargin(); }},
        {AlignLeft, "Align Left", {}, "Align Left|Align the Paragraph to the Left.", [this] { alignParagraphs(0); }},
        {AlignCenter, "Center", {}, "Center|Center the Paragraph.", [this] { alignParagraphs(2); }},
        {AlignRight, "Align Right", {}, "Align Right|Align the Paragraph to the Right.",
         [this] { alignParagraphs(1); }},
        {Justify, "Justify", {}, "Justify|Justify the Paragraph.", [this] { alignParagraphs(3); }},
        {Bullets, "Bullets", {}, "Bullets|Bulleted Paragraphs.", [this] { toggleBullets(); }},
    });
    // One group in which a click on the pushed button raises it, leaving all up.
    alignGroup_ = new QActionGroup(registry.action(CommandId::AlignLeft)->parent());
    alignGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandId id : kAlignIds) {
        QAction* button = registry.action(id);
        button->setCheckable(true);
        alignGroup_->addAction(button);
    }
    registry.action(CommandId::Bullets)->setCheckable(true);
    registry.action(CommandId::ToggleWordWrap)->setCheckable(true);
}

void ParagraphCommands::alignParagraphs(int tag)
{
    if (session_.updatingFormatBar)
        return;
    RichTextEdit& editor = form_.Editor;
    editor.EnableAdvancedTypography();
    TParaAlignment alignment;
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
        editor.EnableAdvancedTypography();
        alignment = paJustify;
        break;
    default:
        return;
    }
    editor.paragraphAttributes().SetAlignment(alignment);
}

void ParagraphCommands::toggleBullets()
{
    if (session_.updatingFormatBar)
        return;
    const bool down = form_.Commands().action(CommandId::Bullets)->isChecked();
    form_.Editor.paragraphAttributes().SetNumbering(down ? nmBullet : nmNone);
}

void ParagraphCommands::formatParagraph()
{
    ParagraphDialog dialog(form_.Editor, &form_);
    dialog.EditParagraphFormat();
    form_.FocusEditor();
}

void ParagraphCommands::formatNumbering()
{
    form_.numberingDialog()->ShowModal();
}

void ParagraphCommands::toggleWordWrap()
{
    RichTextEdit& editor = form_.Editor;
    QAction* item = form_.Commands().action(CommandId::ToggleWordWrap);
    const bool wrapping = editor.WordWrap();
    editor.SetWordWrap(!wrapping);
    item->setChecked(wrapping);
    item->setText(wrapping ? QStringLiteral("WordWrap Off") : QStringLiteral("WordWrap On"));
    // The right margin holds only for wrapped lines: the right marker moves with the column.
    PlaceRulerMarkers();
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
    if (pixels > LargestRightMargin) {
        services().prompts->message(MessageKind::Plain, QStringLiteral("Invalid Width"));
        return;
    }
    // The margin is an unsigned 16-bit count; a negative answer gives no margin at all
    // rather than a huge one.
    form_.Editor.SetRightMargin(std::max(0, pixels));
    form_.FocusEditor();
}

QSize ParagraphCommands::EditorClientSize(const RichTextEdit& editor)
{
    QSize size = editor.contentsRect().size();
    if (editor.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rwidth() -= editor.verticalScrollBar()->sizeHint().width();
    if (editor.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        size.rheight() -= editor.horizontalScrollBar()->sizeHint().height();
    return size;
}

void ParagraphCommands::ApplyEditorLayout()
{
    RichTextEdit& editor = form_.Editor;
    const int left = GutterWidth + (editor.SelectionBar() ? 3 : 0);
    const QSize client = EditorClientSize(editor);
    editor.SetFormattingRect(QRect(QPoint(left, 0), QPoint(client.width() - GutterWidth - 1, client.height() - 1)));
    // Only a pending default: repaints and the editor's own resizes come often, and a margin
    // the user set with the ruler or the menu lasts until the window's next resize.
    ApplyDefaultRightMargin();
}

void ParagraphCommands::ApplyDefaultRightMargin()
{
    if (session_.defaultMarginPending)
        applyWindowMargin();
}

void ParagraphCommands::applyWindowMargin()
{
    // The fixed column belongs to wide windows; a narrower one gives its text the whole
    // width, so a margin left over from a wider window cannot squeeze it.
    const bool wide = form_.frameGeometry().width() >= WideWindowWidth;
    session_.rightMarginPixels = wide ? form_.width() - TextColumnWidth : 0;
    form_.Editor.SetRightMargin(session_.rightMarginPixels);
    session_.defaultMarginPending = false;
}

void ParagraphCommands::ShowBulletState()
{
    const bool numbered = form_.Editor.paragraphAttributes().Numbering() != nmNone;
    form_.Commands().action(CommandId::Bullets)->setChecked(numbered);
}

void ParagraphCommands::ShowAlignmentState()
{
    const int alignment = form_.Editor.paragraphAttributes().Alignment();
    for (int tag = 0; tag < 4; ++tag)
        form_.Commands().action(kAlignIds[tag])->setChecked(tag == alignment);
}

} // namespace scrivolt

namespace scrivolt {

void ParagraphCommands::PlaceRulerMarkers()
{
    ParagraphAttributes& paragraph = form_.Editor.paragraphAttributes();
    const int first = paragraph.FirstIndent();
    Ruler& ruler = form_.ruler();
    ruler.FirstInd().SetCentreX(IndentToRulerX(first, Side::Left));
    ruler.LeftInd().SetCentreX(IndentToRulerX(first + paragraph.LeftIndent(), Side::Left));
    ruler.RightInd().SetCentreX(IndentToRulerX(paragraph.RightIndent(), Side::Right));
}

int ParagraphCommands::IndentToRulerX(int points, Side side) const
{
    const int pixels = int(twipsToPixels(pointsToTwips(points))); // truncated toward zero
    const QRect rect = form_.Editor.FormattingRect();
    const QPoint inEditor = side == Side::Left ? QPoint(rect.left() + pixels, rect.top())
                                               : QPoint(rect.left() + rect.width() - pixels, rect.top() + rect.height());
    return form_.ruler().mapFromGlobal(form_.Editor.mapToGlobal(inEditor)).x();
}

} // namespace scrivolt

namespace scrivolt {

int ParagraphCommands::RulerXToIndent(int x, Side side) const
{
    const int inEditor = form_.Editor.mapFromGlobal(form_.ruler().mapToGlobal(QPoint(x, 0))).x();
    const QRect rect = form_.Editor.FormattingRect();
    const int distance = side == Side::Left ? inEditor - rect.left() : rect.left() + rect.width() - inEditor;
    return twipsToPoints(pixelsToTwips(distance)); // truncated toward zero
}

void ParagraphCommands::ConnectRuler()
{
    rulerDrag_ = std::make_unique<RulerDrag>(form_, session_, *this);
}

} // namespace scrivolt
