// Registers as an interactor and reports on standard output what registration
// set up, writes a line to the test-output file and accepts with the first line
// of the test input as its message.
#include <cstdio>

#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerInteraction(argc, argv);
    std::printf("mode=%d result=[%s] tout=%d inf=%d ans=[%s] open=%d\n", static_cast<int>(zelkorMode),
                resultName.c_str(), tout.is_open() ? 1 : 0, inf.isOpen ? 1 : 0, ans.name.c_str(),
                ans.isOpen ? 1 : 0);
    std::fflush(stdout);
    tout << "handed on\n";
    std::string first = inf.readLine();
    quitf(_ok, "%s", first.c_str());
}
