// The start-up floor of bench/run: the least a checker can do with the judge's
// call. It opens and reads the test input and the answer file, reads standard
// input, writes judgemessage.txt into the feedback directory and exits as accepted.
//
//   bench_minimal INPUT ANSWER FEEDBACK_DIR < OUTPUT
#include <cstdio>
#include <string>

namespace {

void drain(FILE* f) {
    char block[4096];
    while (std::fread(block, 1, sizeof block, f) == sizeof block) {
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4)
        return 3;
    FILE* input = std::fopen(argv[1], "rb");
    FILE* answer = std::fopen(argv[2], "rb");
    if (input == NULL || answer == NULL)
        return 3;
    drain(input);
    drain(answer);
    drain(stdin);
    std::fclose(input);
    std::fclose(answer);
    FILE* message = std::fopen((std::string(argv[3]) + "/judgemessage.txt").c_str(), "w");
    if (message == NULL)
        return 3;
    std::fputs("accepted\n", message);
    std::fclose(message);
    return 42;
}
