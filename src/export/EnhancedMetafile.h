// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QString>

#include <memory>

namespace scrivolt {

class EmfPaintEngine;

// A drawing surface that keeps what is painted on it as an Enhanced Metafile: text
// with its font, lines, rectangles, polygons and paths, fills and images become
// records that other programs replay as vector drawing. It has no background. Device
// units are pixels of the given resolution, one record coordinate each.
class EnhancedMetafile : public QPaintDevice {
public:
    // creator and title go into the header's description.
    EnhancedMetafile(int width, int height, const QString& creator, const QString& title, int dpi = 96);
    ~EnhancedMetafile() override;
    EnhancedMetafile(const EnhancedMetafile&) = delete;
    EnhancedMetafile& operator=(const EnhancedMetafile&) = delete;

    QPaintEngine* paintEngine() const override;

    // The file: the header, every record drawn so far, the end-of-file record.
    QByteArray data() const;
    // Creates or replaces the file; throws ExportError, leaving an earlier file intact.
    void saveToFile(const QString& fileName) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    int m_dpi;
    QString m_creator;
    QString m_title;
    std::unique_ptr<EmfPaintEngine> m_engine;
};

} // namespace scrivolt
