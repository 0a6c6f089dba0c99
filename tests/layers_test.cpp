// The library's rooms lean on each other one way: no unit includes, through its header
// or its source, a room that leans back on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/support.h"

namespace {

// Internal headers belong to the room that they serve.
std::string roomOf(const std::string& unit) {
    static const std::map<std::string, std::string> rooms = {
        {"source_runs", "sources"}, {"stream_runs", "streams"}, {"quit", "streams"}, {"text_reads", "reads"},
        {"icpc", "verdicts"},  // the judge convention that the quit procedure consults
    };
    auto it = rooms.find(unit);
    return it == rooms.end() ? unit : it->second;
}

TEST(Layers, TheRoomsIncludeEachOtherWithoutACycle) {
    const std::regex include(R"(#\s*include\s*"zelkor/(\w+)\.h")");
    std::map<std::string, std::set<std::string>> leansOn;
    for (const std::string& file : zt::listDirectory(zt::sourcePath("zelkor"))) {
        size_t dot = file.rfind('.');
        if (dot == std::string::npos || file.substr(0, dot) == "zelkor")
            continue;
        std::string room = roomOf(file.substr(0, dot));
        std::string text = zt::readFile(zt::sourcePath("zelkor/" + file));
        leansOn[room];
        for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m) {
            std::string other = roomOf((*m)[1]);
            if (other != room && other != "zelkor")
                leansOn[room].insert(other);
        }
    }
    ASSERT_GT(leansOn.size(), 10u);

    std::map<std::string, int> state;  // 1: on the current path, 2: done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& room) {
        state[room] = 1;
        path.push_back(room);
        for (const std::string& next : leansOn[room]) {
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                ADD_FAILURE() << "cycle: " << cycle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[room] = 2;
    };
    for (const auto& room : leansOn)
        if (state[room.first] == 0)
            visit(room.first);
}

}  // namespace
