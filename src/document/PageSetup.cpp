// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/PageSetup.h"

#include <QTextDocument>
#include <QTextFrame>

#include <array>

namespace scrivolt {

namespace {

// Consecutive user properties from UserProperty + 50 on the root frame's format hold the page;
// kProps lists all seven so that setPageSetup can clear them together.
enum PageProp : int {
    PaperWidth = QTextFormat::UserProperty + 50,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    Landscape,
};

constexpr std::array<PageProp, 7> kProps = {PaperWidth, PaperHeight, MarginLeft, MarginRight,
                                            MarginTop,  MarginBottom, Landscape};

} // namespace

std::optional<PageSetup> readPageSetup(const QTextDocument& document)
{
    const QTextFrameFormat f = document.rootFrame()->frameFormat();
    // PaperWidth alone marks a stored page; any other property that is absent reads as 0 or false.
    if (!f.hasProperty(PaperWidth))
        return std::nullopt;
    PageSetup s;
    s.paperWidthTwips = f.intProperty(PaperWidth);
    s.paperHeightTwips = f.intProperty(PaperHeight);
    s.leftTwips = f.intProperty(MarginLeft);
    s.rightTwips = f.intProperty(MarginRight);
    s.topTwips = f.intProperty(MarginTop);
    s.bottomTwips = f.intProperty(MarginBottom);
    s.landscape = f.boolProperty(Landscape);
    return s;
}

void setPageSetup(QTextDocument& document, const std::optional<PageSetup>& setup)
{
    // The frame format is a copy: changes take effect only once setFrameFormat writes it back
    // below.
    QTextFrameFormat f = document.rootFrame()->frameFormat();
    if (!setup) {
        // No setup removes every page property, so readPageSetup gives none afterwards.
        for (const PageProp p : kProps)
            f.clearProperty(p);
    } else {
        // Values are stored as given, in twips, with no check of their range.
        f.setProperty(PaperWidth, setup->paperWidthTwips);
        f.setProperty(PaperHeight, setup->paperHeightTwips);
        f.setProperty(MarginLeft, setup->leftTwips);
        f.setProperty(MarginRight, setup->rightTwips);
        f.setProperty(MarginTop, setup->topTwips);
        f.setProperty(MarginBottom, setup->bottomTwips);
        f.setProperty(Landscape, setup->landscape);
    }
    document.rootFrame()->setFrameFormat(f);
}

} // namespace scrivolt
