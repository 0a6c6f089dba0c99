// Test-result line deserialization on arbitrary bytes.
//
// The input is one line as the scorer would read it (any bytes but the line feed
// that ended it). A malformed line ends the run with a failure (exit 3); a line
// that is read must give a record whose text form reads back to the same text form.
#include "zelkor/zelkor.h"

#include <cmath>

#include "fuzz/harness.h"

int main() {
    std::string line = fuzz::readAllStdin();
    // readLine never hands over a line feed; a carriage return stays in the line.
    std::string::size_type end = line.find('\n');
    if (end != std::string::npos)
        line.resize(end);

    TestResult record = deserializeTestResult(line);
    std::string text = serializeTestResult(record);
    TestResult again = deserializeTestResult(text);
    fuzz::require(serializeTestResult(again) == text, "a test result's text form does not read back to itself");
    fuzz::require(record.number1 == again.number1 && record.number2 == again.number2 &&
                      record.count1 == again.count1 && record.count2 == again.count2 &&
                      record.verdict == again.verdict,
                  "a test result's numbers or verdict changed through its text form");
    return 0;
}
