// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The format bar's size box. Unlike a plain spin box it keeps whatever number of up to
// three digits the user types until Enter, even below its minimum, because a typed size is
// applied as it stands; only leaving the box pulls the text back into range.

#include <QSpinBox>

#include <functional>

namespace scrivolt {

class FontSizeEdit : public QSpinBox {
public:
    explicit FontSizeEdit(QWidget* parent = nullptr);

    static constexpr int maxLength = 3;

    // The number the box holds as text: what is typed, or the minimum when that is no number.
    int integerValue() const;

    // After an arrow (button, key or wheel) has stepped the value.
    std::function<void()> onStep;
    // A key pressed in the box; Enter and Return are not passed on to the spin box.
    std::function<void(int key)> onKeyDown;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A number as typed, or the minimum when the text is none.
    int integerOf(const QString& text) const;
};

} // namespace scrivolt
