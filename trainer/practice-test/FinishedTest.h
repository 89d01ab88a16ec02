#pragma once

#include <QChar>

#include <array>
#include <cstddef>

class RunningTest;

// What the report reads of a finished test. Positions are 1 to 24.
struct FinishedTest
{
    static constexpr int Positions = 24;

    // The test as it stands when it is evaluated, with the group it was
    // drawn for and that group's pass mark.
    static FinishedTest of(const RunningTest &run, QChar group, int passMark);

    QChar group; // Zvolena_skupina
    int passMark = 0; // Nutne_body
    int points = 0; // Dosazene_body
    std::array<int, Positions> numbers{}; // Rada_otazek
    std::array<int, Positions> answers{}; // Odpovedi, 0 = not answered
    std::array<int, Positions> correct{}; // Spravne

    int numberAt(int position) const { return numbers[std::size_t(position - 1)]; }
    int answerAt(int position) const { return answers[std::size_t(position - 1)]; }
    int correctAt(int position) const { return correct[std::size_t(position - 1)]; }
};
