// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The libFuzzer start-up of targets that need a Qt GUI application (pictures are decoded
// through Qt's image plugins, text is laid out with Qt's fonts), without a display.
// Included by exactly one source of a target.

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int count = *argc;
    static QGuiApplication app(count, *argv);
    return 0;
}
