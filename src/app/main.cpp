// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

int main(int argc, char** argv)
{
    return scrivolt::runProgram(argc, argv);
}
