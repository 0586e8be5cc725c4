// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PaperSize.h"
#include "previewui/PreviewWidget.h"
#include "previewui/PropertyComboBox.h"
#include "previewui/PropertyGraphic.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <QAbstractItemView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace scrivolt;

namespace {

// Takes the metrics used for the no-printer case and clears only their noPrinter flag, so every
// other value comes from those metrics while a printer counts as present.
PrinterMetrics a4Printer()
{
    PrinterMetrics metrics = noPrinterMetrics();
    metrics.noPrinter = false;
    return metrics;
}

// m_preview is declared after its parent and so is destroyed first, which leaves m_parent nothing
// to delete twice. Widgets the tests create on the stack are gone before either.
class PickerTest : public testing::Test {
protected:
    FakePrinting m_backEnd{a4Printer(), {"Office", "Hall"}};
    ScopedService<Printing> m_printingGuard{&Services::printing, &m_backEnd};
    QWidget m_parent;
    PreviewWidget m_preview{&m_parent};
};

QStringList entries(const QComboBox& box)
{
    // Item texts in list order, so tests can compare whole contents at once.
    QStringList names;
    for (int index = 0; index < box.count(); ++index)
        names.append(box.itemText(index));
    return names;
}

} // namespace

TEST_F(PickerTest, PaperListHoldsAllSizesAfterBindingWhateverItHeld)
{
    PropertyComboBox list(&m_parent);
    // Stale entries go in before binding to show that binding replaces rather than appends: the
    // count is exactly paperSizeCount.
    list.addItems({QStringLiteral("stale"), QStringLiteral("entries")});
    list.setPreviewProperty(ComboProperty::PaperList);
    list.setPreview(&m_preview);
    const QStringList names = entries(list);
    ASSERT_EQ(names.size(), paperSizeCount);
    EXPECT_EQ(names.front(), QStringLiteral("A3"));
    for (const char* name : {"C6", "C65", "Envelope_DL", "Envelope_DL_Maxi"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    EXPECT_EQ(list.currentText(), QStringLiteral("A4"));
    // The delegate sets each row's height to itemHeight; row 0 is checked with a default style
    // option.
    EXPECT_EQ(list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.model()->index(0, 0)).height(),
              PropertyComboBox::itemHeight);
}

TEST_F(PickerTest, ChoosingAPaperSetsThePreviewAndFollowsIt)
{
    PropertyComboBox list(&m_parent);
    list.setPreviewProperty(ComboProperty::PaperList);
    list.setPreview(&m_preview);
    int chosen = 0;
    // Counts propertyChosen, so the test can see that one choose call emits it exactly once.
    QObject::connect(&list, &PropertyComboBox::propertyChosen, [&] { ++chosen; });
    list.choose(list.findText(QStringLiteral("Letter")));
    EXPECT_EQ(m_preview.paperSize(), PaperSize::Letter);
    EXPECT_EQ(chosen, 1);
    // A change made on the preview side moves the list's selection too.
    m_preview.setPaperSize(PaperSize::A5);
    EXPECT_EQ(list.currentText(), QStringLiteral("A5"));
}

TEST_F(PickerTest, EntriesCanBeRefusedAsTheyAreAdded)
{
    PropertyComboBox list(&m_parent);
    // The handler answers through the bool reference. It is connected before binding, so it sees
    // each paper name as the list fills. Exactly seven names start with "Envelope", hence the
    // count.
    QObject::connect(&list, &PropertyComboBox::addingItem, [](const QString& item, bool& add) {
        add = !item.startsWith(QLatin1String("Envelope"));
    });
    list.setPreviewProperty(ComboProperty::PaperList);
    list.setPreview(&m_preview);
    EXPECT_EQ(list.count(), paperSizeCount - 7);
    EXPECT_EQ(list.findText(QStringLiteral("Envelope_10")), -1);
}

TEST_F(PickerTest, PrinterListShowsPrintersAndMakesTheChosenCurrent)
{
    PropertyComboBox list(&m_parent);
    // No property is set, so the list shows printers, with the first one current.
    list.setPreview(&m_preview);
    EXPECT_EQ(entries(list), (QStringList{"Office", "Hall"}));
    EXPECT_EQ(list.currentText(), QStringLiteral("Office"));
    list.choose(1);
    EXPECT_EQ(m_preview.printer().printerIndex(), 1);
    EXPECT_EQ(list.currentText(), QStringLiteral("Hall"));
}

TEST_F(PickerTest, ListEmptiesWhenItsPreviewGoes)
{
    PropertyComboBox list(&m_parent);
    auto preview = std::make_unique<PreviewWidget>(&m_parent);
    list.setPreviewProperty(ComboProperty::PaperList);
    list.setPreview(preview.get());
    ASSERT_EQ(list.count(), paperSizeCount);
    // Destroying the preview empties the list without any call on the list.
    preview.reset();
    EXPECT_EQ(list.count(), 0);
}

TEST_F(PickerTest, OrientationPictureSetsAndFollowsThePreview)
{
    PropertyGraphic picker(&m_parent);
    picker.setPreview(&m_preview);
    // With no property set the picture picks orientation: button 0 is portrait and button 1 is
    // landscape.
    ASSERT_EQ(picker.buttons().size(), 2U);
    EXPECT_TRUE(picker.buttons()[0]->isChecked());
    picker.buttons()[1]->click();
    EXPECT_EQ(m_preview.orientation(), Orientation::Landscape);
    EXPECT_EQ(picker.orientation(), Orientation::Landscape);
    EXPECT_GT(picker.paperRect().width(), picker.paperRect().height());
    m_preview.setOrientation(Orientation::Portrait);
    EXPECT_EQ(picker.orientation(), Orientation::Portrait);
    EXPECT_TRUE(picker.buttons()[0]->isChecked());
}

TEST_F(PickerTest, PagesPerSheetPictureChangesOnlyABoundPreview)
{
    PropertyGraphic unbound(&m_parent);
    unbound.setPreviewProperty(GraphicProperty::PagesPerSheet);
    ASSERT_EQ(unbound.buttons().size(), 3U);
    // Clicking on an unbound picker changes only its own value; the preview stays at one page per
    // sheet.
    unbound.buttons()[2]->click();
    EXPECT_EQ(unbound.pagesPerSheet(), PagesPerSheet::Four);
    EXPECT_EQ(m_preview.pagesPerSheet(), PagesPerSheet::One);

    PropertyGraphic bound(&m_parent);
    bound.setPreviewProperty(GraphicProperty::PagesPerSheet);
    bound.setPreview(&m_preview);
    bound.buttons()[1]->click();
    EXPECT_EQ(m_preview.pagesPerSheet(), PagesPerSheet::Two);
    // Two pages share a sheet turned sideways.
    EXPECT_GT(bound.paperRect().width(), bound.paperRect().height());
    m_preview.setPagesPerSheet(PagesPerSheet::Four);
    EXPECT_EQ(bound.pagesPerSheet(), PagesPerSheet::Four);
    EXPECT_TRUE(bound.buttons()[2]->isChecked());
}

TEST_F(PickerTest, ButtonsColumnAndHiddenButtons)
{
    PropertyGraphic picker(&m_parent);
    // Two 23-pixel buttons 8 apart, centred in the 105-pixel control, at x = 8.
    EXPECT_EQ(picker.buttons()[0]->geometry(), QRect(8, (105 - 54) / 2, 23, 23));
    // The second button sits one button plus the 8-pixel gap lower: 25 + 31 = 56.
    EXPECT_EQ(picker.buttons()[1]->y(), (105 - 54) / 2 + 31);
    const int withButtons = picker.paperRect().left();
    // Without buttons the paper picture moves left into the freed column.
    picker.setShowButtons(false);
    EXPECT_TRUE(picker.buttons().empty());
    EXPECT_LT(picker.paperRect().left(), withButtons);
}
