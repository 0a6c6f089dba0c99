// Validator registration, test cases, bounds-hit and feature bookkeeping.
#ifndef ZELKOR_VALIDATOR_H
#define ZELKOR_VALIDATOR_H

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "zelkor/base.h"
#include "zelkor/streams.h"
#include "zelkor/verdicts.h"

// Whether some value read for one variable equalled its lower or upper bound.
class ValidatorBoundsHit {
public:
    static const double EPS;

    bool minHit;
    bool maxHit;

    ValidatorBoundsHit(bool hitMin = false, bool hitMax = false) : minHit(hitMin), maxHit(hitMax) {}
    // A bound once hit stays hit; a "~" marker on the name counts as a hit of its bound.
    ValidatorBoundsHit merge(const ValidatorBoundsHit& other, bool ignoreMinBound, bool ignoreMaxBound) const {
        return ValidatorBoundsHit(minHit || other.minHit || ignoreMinBound, maxHit || other.maxHit || ignoreMaxBound);
    }
};

// Facts a validator collects about one test, and the three report files written
// from them at the end of an accepted run.
class Validator {
public:
    static const std::string TEST_MARKUP_HEADER;
    static const std::string TEST_CASE_OPEN_TAG;
    static const std::string TEST_CASE_CLOSE_TAG;

    Validator();

    void initialize();
    void setTestset(const char* testset);
    void setGroup(const char* group);
    void setTestOverviewLogFileName(const char* fileName);
    void setTestMarkupFileName(const char* fileName);
    void setTestCase(int testCase);
    void setTestCaseFileName(const char* fileName);

    // Read-only views of what registration stored; nothing in the library reads
    // them, they let a validator (or its tests) see what the command line said.
    bool isInitialized() const;
    std::string getTestset() const;
    std::string getGroup() const;

    bool isVariableNameBoundsAnalyzable(const std::string& name) const;
    bool isFeatureNameAnalyzable(const std::string& name) const;
    std::string prepVariableName(const std::string& name) const;
    bool ignoreMinBound(const std::string& name) const;
    bool ignoreMaxBound(const std::string& name) const;

    // A validator reads one variable many times in a row: its record is at hand, and
    // already holds the bounds that the name exempts, so that a value at neither bound
    // changes nothing.
    void addBoundsHit(const std::string& name, ValidatorBoundsHit hit) {
        if (!addBoundsHitOfLatestName(name, hit))
            addBoundsHitOfNewName(name, hit);
    }
    // The same for a name given as characters (the reads named by a literal).
    void addBoundsHit(const char* name, ValidatorBoundsHit hit) {
        if (!addBoundsHitOfLatestName(name, hit))
            addBoundsHitOfNewName(name, hit);
    }
    // addBoundsHit where the name is the latest one given, which needs no call (the
    // integer reads' fast path); false, with nothing recorded, for any other name.
    template <typename Name>
    bool addBoundsHitOfLatestName(const Name& name, ValidatorBoundsHit hit) {
        if (lastBoundsHit.record == nullptr || !sameName(name, lastBoundsHit.name))
            return false;
        if (hit.minHit || hit.maxHit)
            *lastBoundsHit.record = hit.merge(*lastBoundsHit.record, false, false);
        return true;
    }
    std::string getBoundsHitLog() const;
    std::string getFeaturesLog() const;

    void writeTestOverviewLog();
    void writeTestMarkup();
    void writeTestCase();

    void addFeature(const std::string& feature);
    void feature(const std::string& feature);

private:
    bool initialized;
    std::string testset;
    std::string group;
    std::string testOverviewLogFileName;
    std::string testMarkupFileName;
    int testCase;
    std::string testCaseFileName;
    std::map<std::string, ValidatorBoundsHit> boundsHitByVariableName;
    // The record of the latest name given to addBoundsHit: a validator reads the same
    // variable many times in a row, and records are never removed, so the pointer stays
    // valid. A copy of the validator starts without it: it would point into the
    // original's records.
    struct BoundsHitCache {
        std::string name;
        ValidatorBoundsHit* record = nullptr;
        bool ignoreMin = false;
        bool ignoreMax = false;
        BoundsHitCache() {}
        BoundsHitCache(const BoundsHitCache&) {}
        BoundsHitCache& operator=(const BoundsHitCache&) {
            record = nullptr;
            return *this;
        }
    };
    BoundsHitCache lastBoundsHit;
    void addBoundsHitOfNewName(const std::string& name, ValidatorBoundsHit hit);
    void addBoundsHitOfNewName(const char* name, ValidatorBoundsHit hit);
    // Names are short: compared in place, without a call.
    static bool sameName(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); i++)
            if (a[i] != b[i]) return false;
        return true;
    }
    static bool sameName(const char* a, const std::string& b) {
        for (size_t i = 0; i < b.size(); i++)
            if (a[i] != b[i] || a[i] == '\0') return false;
        return a[b.size()] == '\0';
    }
    std::set<std::string> features;
    std::set<std::string> hitFeatures;
};

extern Validator validator;

// Registration: validator mode, inf on standard input in strict mode.
void registerValidation();
// The same, then the validator's flags (test set, group, report files, test case).
void registerValidation(int argc, char* argv[]);

void addFeature(const std::string& feature);
void feature(const std::string& feature);

// Makes a test case current for messages and, in validator mode, marks it in the
// read-character log of inf. A first call with 0 switches to zero-based numbers.
void setTestCase(int testCase);
void unsetTestCase();

#endif
