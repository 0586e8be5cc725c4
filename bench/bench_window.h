// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The main window as the window benchmarks measure it: a program folder of its own with
// the files a first start would ask about, every prompt scripted, and a generated
// document of about 1,000,000 characters loaded and laid out.

#include "rtf_generate.h"

#include "app/MainWindow.h"
#include "editor/EditorLines.h"
#include "editor/RichTextEdit.h"
#include "support/TestDoubles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <stdexcept>

namespace scrivolt::bench {

class BenchWindow {
public:
    BenchWindow()
    {
        qputenv("SCRIVOLT_HOME", m_home.path().toUtf8());
        for (const char* name : {"WordHelp.dat", "FileList.dat"}) {
            QFile file(m_home.filePath(QLatin1String(name)));
            if (!file.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the program folder");
            file.write(QByteArray(name) == "WordHelp.dat" ? "WordEng.hlp\r\n" : "");
        }
        m_form = std::make_unique<MainWindow>();
        m_form->resize(1000, 800);
        m_form->show();
        QApplication::processEvents();

        QByteArray bytes = QByteArray::fromStdString(RtfGenerator().generate(4700));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        m_form->editor().lines().loadFromStream(buffer);
        QTextDocument& document = *m_form->editor().document();
        document.documentLayout()->blockBoundingRect(document.lastBlock());
    }

    MainWindow& window() { return *m_form; }

private:
    QTemporaryDir m_home;
    TestDoubles m_doubles;
    std::unique_ptr<MainWindow> m_form;
};

} // namespace scrivolt::bench
