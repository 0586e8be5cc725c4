// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The drawing defaults of a page list, for page objects that draw with a QPainter.

#include "preview/Measurement.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>

namespace scrivolt {

class ResourceTable;

// Where page objects measure their positions from.
enum class CoordsRelative : int { FromPage, FromMargins };

class Canvas {
public:
    explicit Canvas(ResourceTable& resources);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QBrush brush;
    QFont font;
    QPen pen;
    // The platform copied pixels as they are; over opaque paper that is plain painting.
    QPainter::CompositionMode copyMode = QPainter::CompositionMode_SourceOver;
    CoordsRelative coordsRelativeTo = CoordsRelative::FromPage;
    Measurement defaultMeasurement = Measurement::Millimeters;

    // Whether equal pictures share one entry of the resource table.
    bool compareGraphics() const;
    void setCompareGraphics(bool compare);

    // Gives the painter these defaults.
    void apply(QPainter& painter) const;

private:
    ResourceTable& m_resources;
};

} // namespace scrivolt
