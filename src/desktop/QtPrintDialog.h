// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/PrintDialog.h"

namespace scrivolt {

// Qt's print dialog over a QPrinter set up from the back end's job settings.
class QtPrintDialog : public PrintDialog {
public:
    std::optional<PrintRange> execute(Printing& printing, PrintRange preset) override;
};

} // namespace scrivolt
