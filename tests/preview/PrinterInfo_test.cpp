// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PrinterInfo.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

TEST(PrinterInfoTest, WithoutPrinterMeasuresTheFixedA4SheetAt300Dpi)
{
    FakePrinting none(noPrinterMetrics(), {});
    ScopedService<Printing> guard(&Services::printing, &none);
    const PrinterInfo info;

    EXPECT_FALSE(PrinterInfo::printerAvailable());
    EXPECT_TRUE(info.measured());
    EXPECT_TRUE(info.noPrinter());
    EXPECT_EQ(info.metrics().physical, QSize(2481, 3507));
    EXPECT_EQ(info.metrics().printable, QSize(2358, 3407));
    EXPECT_EQ(info.dpiX(), 300);
    EXPECT_EQ(info.dpiY(), 300);
    EXPECT_DOUBLE_EQ(info.paperWidthInches(), 2481 / 300.0);
    EXPECT_DOUBLE_EQ(info.paperHeightInches(), 3507 / 300.0);
    EXPECT_EQ(info.margins(Orientation::Portrait), QMargins(65, 50, 58, 50));
    // Landscape: left is the portrait top, top the portrait right, and so on round.
    EXPECT_EQ(info.margins(Orientation::Landscape), QMargins(50, 58, 50, 65));
    const QMarginsF inches = info.marginsInches(Orientation::Landscape);
    EXPECT_DOUBLE_EQ(inches.left(), 50 / 300.0);
    EXPECT_DOUBLE_EQ(inches.bottom(), 65 / 300.0);
}

TEST(PrinterInfoTest, LandscapeSwapsResolutionsAndPaperButNotTheMeasurement)
{
    PrinterMetrics sheet = FakePrinting::sheet(QSize(2400, 6600), 300);
    sheet.dpiX = 200;
    sheet.dpiY = 600;
    FakePrinting printer(sheet);
    ScopedService<Printing> guard(&Services::printing, &printer);
    const PrinterInfo info;
    ASSERT_TRUE(PrinterInfo::printerAvailable());

    EXPECT_EQ(info.dpiX(), 200);
    EXPECT_DOUBLE_EQ(info.paperWidthInches(), 12.0);
    EXPECT_DOUBLE_EQ(info.paperHeightInches(), 11.0);

    PrintJobSettings settings = printer.settings();
    settings.orientation = QPageLayout::Landscape;
    printer.setSettings(settings);
    EXPECT_EQ(info.dpiX(), 600);
    EXPECT_EQ(info.dpiY(), 200);
    EXPECT_DOUBLE_EQ(info.paperWidthInches(), 11.0);
    EXPECT_DOUBLE_EQ(info.paperHeightInches(), 12.0);
    EXPECT_EQ(info.metrics().physical, QSize(2400, 6600));
}

} // namespace
} // namespace scrivolt
