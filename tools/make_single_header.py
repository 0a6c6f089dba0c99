#!/usr/bin/env python3
"""Generates the one-file form of the library, dist/zelkor.h, from zelkor/.

    python3 tools/make_single_header.py            # writes every generated copy
    python3 tools/make_single_header.py --check    # exit 1 if a copy is stale
    python3 tools/make_single_header.py --source-dir DIR --output FILE
    python3 tools/make_single_header.py --export-package DIR   # the package, no symlinks

The file holds the headers in include order (starting from zelkor/zelkor.h, then the
internal headers that only sources include), then zelkor/zelkor.cpp, then every other
source in name order. A program that includes it
builds with one compiler call and may include it in several translation units, so the
sources are rewritten on the way in:

  * every function and variable defined at namespace scope becomes inline, so each
    has one definition in the whole program. The objects of zelkor/zelkor.cpp come
    first and in the same order in every translation unit, which keeps their
    construction order (inline variables defined in the same order everywhere are
    built in that order) and puts them before any object of the program itself;
  * what a source keeps to itself (its anonymous namespace, `static` functions and
    variables, namespace-scope constants, types no header names) gets a name prefixed
    with `__zelkor_<source>_`, so two sources may use the same private name, and a
    program's own names cannot clash with the library's private ones;
  * `using std::name;` at namespace scope is spelled out as `std::name` in that
    source, so the declaration does not reach the program;
  * the library's own `#include "zelkor/..."` lines go, since everything is here.

The rewriting reads the sources as C++ tokens (comments, strings, raw strings and
character literals are skipped), and relies on the library's formatting: every
namespace-scope declaration starts at column 0 on a line of its own. Whatever it
cannot rewrite safely stops it with a message naming the file and line, so the source
can be fixed: a `using namespace` at namespace scope, a `#define` left defined, a
namespace nested in an anonymous one, an explicit template instantiation, a type and
a variable declared together, a private name that also appears in a header, or a
declaration that does not start at column 0.
"""

import argparse
import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Every file this script writes, relative to the repository: the library's one-file
# form, and the package's one copy of it (a problem package must stand alone when a
# judge copies or zips it). The package's program folders reach that copy through
# relative symlinks that stay inside the package, and hold copies of the programs
# whose originals live outside their folder.
PACKAGE = "examples/florrim"
HEADER_COPIES = [
    "dist/zelkor.h",
    PACKAGE + "/include/zelkor.h",
]
HEADER_LINKS = [
    # (link, target relative to the link's folder)
    (PACKAGE + "/output_validators/florrim_checker/zelkor.h", "../../include/zelkor.h"),
    (PACKAGE + "/input_validators/florrim_validator/zelkor.h", "../../include/zelkor.h"),
    (PACKAGE + "/generators/zelkor.h", "../include/zelkor.h"),
]
SOURCE_COPIES = [
    # (source, copy)
    ("checker/main.cpp", PACKAGE + "/output_validators/florrim_checker/checker.cpp"),
    (PACKAGE + "/validator.cpp", PACKAGE + "/input_validators/florrim_validator/validator.cpp"),
    (PACKAGE + "/generator.cpp", PACKAGE + "/generators/generator.cpp"),
]


class Failure(Exception):
    pass


# ---------------------------------------------------------------- tokens

class Token:
    __slots__ = ("kind", "text", "start", "end", "line", "col")

    def __init__(self, kind, text, start, end, line, col):
        self.kind = kind  # ident, number, string, char, punct, pp
        self.text = text
        self.start = start
        self.end = end
        self.line = line
        self.col = col

    def __repr__(self):
        return "%s:%d:%r" % (self.kind, self.line, self.text)


PUNCT3 = ("...", "<=>", "->*", "<<=", ">>=")
PUNCT2 = ("::", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "+=", "-=", "*=", "/=",
          "%=", "&=", "|=", "^=", ".*", "##")
STRING_PREFIX = re.compile(r'(u8|u|U|L)?R?"$')
IDENT_START = re.compile(r"[A-Za-z_]")
IDENT_CHAR = re.compile(r"[A-Za-z0-9_]")


def tokenize(text, path):
    tokens = []
    i = 0
    n = len(text)
    line = 1
    line_start = 0
    at_line_start = True  # only blanks since the last line end

    def fail(msg):
        raise Failure("%s:%d: %s" % (path, line, msg))

    while i < n:
        c = text[i]
        if c == "\n":
            i += 1
            line += 1
            line_start = i
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            if j < 0:
                fail("unterminated comment")
            line += text.count("\n", i, j)
            if text.count("\n", i, j):
                line_start = text.rfind("\n", i, j) + 1
            i = j + 2
            continue
        start, tline, tcol = i, line, i - line_start
        if c == "#" and at_line_start:
            # A directive runs to the first line end not escaped by a backslash.
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                    break
                if text[k - 1] == "\\" or (text[k - 1] == "\r" and text[k - 2] == "\\"):
                    line += 1
                    j = k + 1
                    continue
                break
            tokens.append(Token("pp", text[i:k], i, k, tline, tcol))
            i = k
            continue
        at_line_start = False
        if IDENT_START.match(c):
            j = i + 1
            while j < n and IDENT_CHAR.match(text[j]):
                j += 1
            word = text[i:j]
            if j < n and text[j] in "\"'" and STRING_PREFIX.match(word + '"') and text[j] == '"' or \
                    (j < n and text[j] == "'" and word in ("u8", "u", "U", "L")):
                i = j
                c = text[i]
                prefix = word
            else:
                tokens.append(Token("ident", word, i, j, tline, tcol))
                i = j
                continue
        else:
            prefix = ""
        if c == '"' and prefix.endswith("R"):
            k = text.find("(", i + 1)
            if k < 0:
                fail("malformed raw string")
            delim = ")" + text[i + 1:k] + '"'
            j = text.find(delim, k + 1)
            if j < 0:
                fail("unterminated raw string")
            j += len(delim)
            line += text.count("\n", i, j)
            if text.count("\n", i, j):
                line_start = text.rfind("\n", i, j) + 1
            tokens.append(Token("string", text[start:j], start, j, tline, tcol))
            i = j
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                if text[j] == "\\":
                    j += 1
                elif text[j] == "\n":
                    fail("line end inside a literal")
                j += 1
            if j >= n:
                fail("unterminated literal")
            j += 1
            tokens.append(Token("string" if c == '"' else "char", text[start:j], start, j, tline, tcol))
            i = j
            continue
        if c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            j = i + 1
            while j < n:
                d = text[j]
                if d in "+-" and text[j - 1] in "eEpP":
                    j += 1
                elif IDENT_CHAR.match(d) or d == ".":
                    j += 1
                elif d == "'" and j + 1 < n and IDENT_CHAR.match(text[j + 1]):
                    j += 1  # digit separator
                else:
                    break
            tokens.append(Token("number", text[i:j], i, j, tline, tcol))
            i = j
            continue
        for p in PUNCT3 + PUNCT2:
            if text.startswith(p, i):
                tokens.append(Token("punct", p, i, i + len(p), tline, tcol))
                i += len(p)
                break
        else:
            tokens.append(Token("punct", c, i, i + 1, tline, tcol))
            i += 1
    return tokens


# ---------------------------------------------------------------- namespace-scope statements

class Statement:
    def __init__(self, scope):
        self.scope = scope      # "global", "named" or "anon"
        self.tokens = []        # the statement's tokens at its own level
        self.body = None        # (open, close) of a function body
        self.groups = []        # (open, close) of other braces: initialisers, type bodies


def matching_brace(tokens, i, path):
    depth = 0
    for j in range(i, len(tokens)):
        t = tokens[j]
        if t.kind == "punct":
            if t.text == "{":
                depth += 1
            elif t.text == "}":
                depth -= 1
                if depth == 0:
                    return j
    raise Failure("%s:%d: unbalanced braces" % (path, tokens[i].line))


TYPE_KEYS = ("struct", "class", "union", "enum")


def skip_template_header(toks, p):
    """Index after `template <...>` prefixes (angle brackets matched roughly)."""
    while p < len(toks) and toks[p].text == "template" and p + 1 < len(toks) and toks[p + 1].text == "<":
        depth = 0
        q = p + 1
        while q < len(toks):
            if toks[q].text == "<":
                depth += 1
            elif toks[q].text == ">":
                depth -= 1
            elif toks[q].text == ">>":
                depth -= 2
            if depth <= 0:
                break
            q += 1
        p = q + 1
    return p


def split_statements(tokens, path):
    """Statements at namespace scope, with anonymous-namespace braces to drop."""
    statements = []
    drops = []           # tokens to delete: the `namespace {` and `}` of anonymous namespaces
    scopes = ["global"]  # "global", "named", "anon", "linkage"
    cur = None
    i = 0
    n = len(tokens)
    last_end_line = 0  # line of the token that ended the last statement

    def fail(t, msg):
        raise Failure("%s:%d: %s" % (path, t.line, msg))

    def scope_kind():
        for s in reversed(scopes):
            if s == "anon":
                return "anon"
        return "global" if all(s in ("global", "linkage") for s in scopes) else "named"

    while i < n:
        t = tokens[i]
        if t.kind == "pp":
            i += 1
            continue
        if cur is None:
            if t.text == "}":
                if len(scopes) == 1:
                    fail(t, "unbalanced closing brace")
                if scopes.pop() == "anon":
                    drops.append(t)
                i += 1
                continue
            if t.text == ";":
                i += 1
                continue
            # namespace NAME { / namespace { / inline namespace NAME {
            k = i + 1 if t.text == "inline" and i + 1 < n and tokens[i + 1].text == "namespace" else i
            if tokens[k].text == "namespace":
                if k + 1 < n and tokens[k + 1].text == "{":
                    if t is not tokens[k]:
                        fail(t, "inline anonymous namespace")
                    if "anon" in scopes:
                        fail(t, "namespace nested in an anonymous namespace")
                    scopes.append("anon")
                    drops.extend([tokens[k], tokens[k + 1]])
                    i = k + 2
                    continue
                j = k + 1
                while j < n and (tokens[j].kind == "ident" or tokens[j].text == "::"):
                    j += 1
                if j < n and tokens[j].text == "{":
                    if "anon" in scopes:
                        fail(t, "namespace nested in an anonymous namespace")
                    scopes.append("named")
                    i = j + 1
                    continue
            if t.text == "extern" and i + 2 < n and tokens[i + 1].kind == "string" and tokens[i + 2].text == "{":
                scopes.append("linkage")
                i += 3
                continue
            if t.line == last_end_line:
                fail(t, "one namespace-scope declaration per line")
            if t.col != 0:
                fail(t, "a namespace-scope declaration must start at column 0 on a line of its own")
            cur = Statement(scope_kind())
        # inside a statement
        if t.text == "{":
            close = matching_brace(tokens, i, path)
            toks = cur.tokens
            p = skip_template_header(toks, 0)
            depth = 0
            has_assign = False
            for x in toks:
                if x.text in "([":
                    depth += 1
                elif x.text in ")]":
                    depth -= 1
                elif x.text == "=" and depth == 0:
                    has_assign = True
            is_type = p < len(toks) and toks[p].text in TYPE_KEYS and not any(x.text == "(" for x in toks)
            if depth > 0 or has_assign or is_type or (toks and toks[-1].text == "="):
                cur.groups.append((t, tokens[close]))
                cur.tokens.append(t)       # stands for the whole group
                cur.tokens.append(tokens[close])
                i = close + 1
                continue
            cur.body = (t, tokens[close])
            last_end_line = tokens[close].line
            statements.append(cur)
            cur = None
            i = close + 1
            continue
        cur.tokens.append(t)
        if t.text == ";":
            last_end_line = t.line
            statements.append(cur)
            cur = None
        i += 1
    if cur is not None:
        raise Failure("%s: unterminated declaration at line %d" % (path, cur.tokens[0].line))
    if len(scopes) != 1:
        raise Failure("%s: unclosed namespace" % path)
    return statements, drops


# ---------------------------------------------------------------- classification

KEYWORDS = set("""alignas alignof asm auto bool break case catch char char16_t char32_t class const constexpr
const_cast continue decltype default delete do double dynamic_cast else enum explicit export extern false float
for friend goto if inline int long mutable namespace new noexcept nullptr operator private protected public
register reinterpret_cast return short signed sizeof static static_assert static_cast struct switch template this
thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
size_t""".split())


def leading_attributes_end(toks):
    p = 0
    while p < len(toks):
        if toks[p].text == "[" and p + 1 < len(toks) and toks[p + 1].text == "[":
            depth = 0
            while p < len(toks):
                if toks[p].text == "[":
                    depth += 1
                elif toks[p].text == "]":
                    depth -= 1
                    if depth == 0:
                        break
                p += 1
            p += 1
        elif toks[p].text in ("__attribute__", "alignas") and p + 1 < len(toks) and toks[p + 1].text == "(":
            depth = 0
            p += 1
            while p < len(toks):
                if toks[p].text == "(":
                    depth += 1
                elif toks[p].text == ")":
                    depth -= 1
                    if depth == 0:
                        break
                p += 1
            p += 1
        else:
            break
    return p


def declarator(toks, p):
    """(name index, is function) of the declaration starting at p, or (None, False)."""
    depth = 0
    for q in range(p, len(toks)):
        x = toks[q].text
        if depth == 0 and x in ("=", ";", "{", "[", ":"):
            break
        if x == "(":
            if depth == 0:
                r = q - 1
                if r >= p and toks[r].kind == "ident" and toks[r].text not in KEYWORDS:
                    return r, True
                if r >= p and toks[r - 1].text == "operator" if r - 1 >= p else False:
                    return None, True
            depth += 1
        elif x == ")":
            depth -= 1
    # a variable: the last identifier before the stop
    for r in range(q - 1, p - 1, -1):
        if toks[r].kind == "ident" and toks[r].text not in KEYWORDS:
            return r, False
        if toks[r].text not in (")", "]"):
            break
    for r in range(q - 1, p - 1, -1):
        if toks[r].kind == "ident" and toks[r].text not in KEYWORDS:
            return r, False
    return None, False


def is_qualified(toks, r):
    return r >= 1 and toks[r - 1].text == "::" and r >= 2 and (toks[r - 2].kind == "ident" or toks[r - 2].text == ">")


def object_is_const(toks, p, r):
    specifiers = [t.text for t in toks[p:r]]
    if "constexpr" in specifiers:
        return True
    last_ptr = max([k for k, s in enumerate(specifiers) if s in ("*", "&", "&&")], default=-1)
    return "const" in specifiers[last_ptr + 1:]


class Plan:
    def __init__(self):
        self.edits = []          # (start, end, text)
        self.private = {}        # name -> line where the source declares it
        self.spelled = {}        # name -> qualified spelling, from using-declarations
        self.macros = []         # macros the source defines, kept to the source


def plan_source(text, path, stem, header_names):
    tokens = tokenize(text, path)
    statements, drops = split_statements(tokens, path)
    plan = Plan()

    def fail(t, msg):
        raise Failure("%s:%d: %s" % (path, t.line, msg))

    def private(t):
        plan.private.setdefault(t.text, t.line)

    for t in tokens:
        if t.kind != "pp":
            continue
        m = re.match(r"#\s*(\w+)\s*(.*)", t.text, re.S)
        directive, rest = (m.group(1), m.group(2)) if m else ("", "")
        if directive == "include" and rest.startswith('"zelkor/'):
            plan.edits.append((t.start, t.end, ""))
        elif directive == "include" and rest.startswith('"'):
            fail(t, "a source may include only standard headers and the library's own")
        elif directive == "define":
            name = re.match(r"\w+", rest).group(0)
            if name not in plan.macros:
                plan.macros.append(name)

    for t in drops:
        plan.edits.append((t.start, t.end, ""))

    for st in statements:
        toks = st.tokens
        first = toks[0]
        p = leading_attributes_end(toks)
        if p >= len(toks):
            continue
        head = toks[p].text
        if head == "using":
            if p + 1 < len(toks) and toks[p + 1].text == "namespace":
                fail(first, "a using-directive at namespace scope reaches every program that includes "
                            "the single header: qualify the names instead")
            if not any(x.text == "=" for x in toks):
                if st.scope != "global":
                    fail(first, "using-declarations are spelled out only at global scope")
                name = toks[-2]
                qualified = "".join(x.text for x in toks[p + 1:-1])
                plan.spelled[name.text] = qualified
                plan.edits.append((toks[0].start, toks[-1].end, ""))
                continue
            if st.scope == "anon":
                private(toks[p + 1])
            continue
        if head in ("typedef", "static_assert"):
            if head == "typedef" and st.scope == "anon":
                r, _ = declarator(toks, p + 1)
                if r is not None:
                    private(toks[r])
            continue
        insert_at = toks[p]
        if head == "template":
            if p + 2 < len(toks) and toks[p + 1].text == "<" and toks[p + 2].text == ">":
                p += 3
                insert_at = toks[p]
            elif p + 1 < len(toks) and toks[p + 1].text == "<":
                q = skip_template_header(toks, p)
                if q < len(toks) and toks[q].text in TYPE_KEYS:
                    if st.scope == "anon" and q + 1 < len(toks) and toks[q + 1].kind == "ident":
                        private(toks[q + 1])
                    continue
                r, _ = declarator(toks, q)
                if r is not None and st.scope == "anon":
                    private(toks[r])
                continue  # a template needs no inline
            else:
                fail(first, "an explicit instantiation at namespace scope would be repeated in every "
                            "translation unit")
        if toks[p].text in TYPE_KEYS:
            q = p + 1
            if q < len(toks) and toks[q].text == "class" and toks[p].text == "enum":
                q += 1
            name = toks[q] if q < len(toks) and toks[q].kind == "ident" else None
            group = next(((o, c) for o, c in st.groups if o in toks), None)
            if group is None:
                continue  # a forward declaration
            after = toks[toks.index(group[1]) + 1:]
            if [x.text for x in after] != [";"]:
                fail(first, "declare the type and its variables separately")
            if name is not None and (st.scope == "anon" or (st.scope == "global" and name.text not in header_names)):
                private(name)
            if st.scope == "anon" and toks[p].text == "enum" and toks[p + 1].text != "class":
                # unscoped enumerators belong to the namespace
                body = tokens[tokens.index(group[0]) + 1:tokens.index(group[1])]
                expect = True
                depth = 0
                for x in body:
                    if x.text in "({[":
                        depth += 1
                    elif x.text in ")}]":
                        depth -= 1
                    elif depth == 0 and x.text == ",":
                        expect = True
                    elif depth == 0 and expect and x.kind == "ident":
                        private(x)
                        expect = False
            continue
        if toks[p].text == "extern":
            if p + 1 < len(toks) and toks[p + 1].kind == "string":
                p += 2
                insert_at = toks[p]
            elif st.body is None and not any(x.text == "=" for x in toks):
                continue  # a declaration only
        specifiers = [x.text for x in toks[p:]]
        r, is_function = declarator(toks, p)
        if r is None and not is_function:
            fail(first, "cannot tell what this declaration declares")
        if toks[p].text == "static":
            plan.edits.append((toks[p].start, toks[p].end, "inline"))
            if r is not None and not is_qualified(toks, r):
                private(toks[r])
            continue
        if "inline" not in specifiers[:specifiers.index(toks[r].text) if r is not None else len(specifiers)]:
            plan.edits.append((insert_at.start, insert_at.start, "inline "))
        if r is None or is_qualified(toks, r):
            continue
        if st.scope == "anon":
            private(toks[r])
        elif st.scope == "global" and not is_function and object_is_const(toks, p, r) and "extern" not in specifiers:
            private(toks[r])  # a namespace-scope constant is private to its source

    for name, line in plan.private.items():
        if name in header_names:
            raise Failure("%s:%d: '%s' is private to this source but also appears in the library's headers: "
                          "rename it" % (path, line, name))
        if name in plan.spelled:
            raise Failure("%s:%d: '%s' is both private and declared by a using-declaration" % (path, line, name))

    # Renaming and spelling out, on every use in the source and in its macros.
    uses = []
    for t in tokens:
        if t.kind == "pp":
            m = re.match(r"#\s*define\s+\w+", t.text)
            if m:
                uses.extend(Token(x.kind, x.text, x.start + t.start + m.end(), x.end + t.start + m.end(), x.line, x.col)
                            for x in tokenize(t.text[m.end():].replace("\\\n", "  "), path))
        else:
            uses.append(t)
    prev = None
    prev2 = None
    for t in uses:
        if t.kind == "ident" and (t.text in plan.private or t.text in plan.spelled):
            member = prev is not None and prev.text in (".", "->")
            # X::name is another scope's name, except X::X, the constructor of a private X.
            qualified = prev is not None and prev.text == "::" and prev2 is not None and \
                (prev2.kind == "ident" or prev2.text == ">") and prev2.text != t.text
            if not member and not qualified:
                if t.text in plan.private:
                    plan.edits.append((t.start, t.end, "__zelkor_%s_%s" % (stem, t.text)))
                else:
                    plan.edits.append((t.start, t.end, plan.spelled[t.text]))
        if t.kind != "pp":
            prev2, prev = prev, t
    return plan


def apply_edits(text, edits):
    edits = sorted(edits, key=lambda e: (e[0], e[1]))
    out = []
    pos = 0
    for start, end, repl in edits:
        if start < pos:
            raise Failure("internal error: overlapping edits")
        out.append(text[pos:start])
        out.append(repl)
        pos = end
    out.append(text[pos:])
    return "".join(out)


# ---------------------------------------------------------------- assembling

INCLUDE = re.compile(r'^\s*#\s*include\s+"(zelkor/[^"]+)"\s*$')


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def expand_header(source_dir, name, done, out, stack):
    if name in done:
        return
    if name in stack:
        raise Failure("include cycle: %s" % " -> ".join(stack + [name]))
    path = os.path.join(source_dir, os.path.basename(name))
    if not os.path.isfile(path):
        raise Failure("%s: included header not found" % name)
    stack.append(name)
    out.append("// ---------------------------------------------------------------- %s\n" % name)
    lines = []
    for line in read(path).splitlines(keepends=True):
        m = INCLUDE.match(line)
        if m:
            if lines:
                out.append("".join(lines))
                lines = []
            expand_header(source_dir, m.group(1), done, out, stack)
            continue
        lines.append(line)
    stack.pop()
    done.add(name)
    out.append("".join(lines))
    if not out[-1].endswith("\n"):
        out.append("\n")


def identifiers(text, path):
    return {t.text for t in tokenize(text, path) if t.kind == "ident"}


def generate(source_dir):
    version_text = read(os.path.join(source_dir, "base.h"))
    m = re.search(r'#define\s+ZELKOR_VERSION\s+"([^"]*)"', version_text)
    version = m.group(1) if m else "unknown"

    header_parts = []
    done = set()
    expand_header(source_dir, "zelkor/zelkor.h", done, header_parts, [])
    headers = sorted(f for f in os.listdir(source_dir) if f.endswith(".h"))
    sources = sorted(f for f in os.listdir(source_dir) if f.endswith(".cpp"))
    # The library's internal headers (the platform's, which no program includes) come
    # after the public ones, in the order the sources first include them.
    for s in sources:
        for line in read(os.path.join(source_dir, s)).splitlines():
            m = INCLUDE.match(line)
            if m and m.group(1) not in done:
                expand_header(source_dir, m.group(1), done, header_parts, [])
    missing = [h for h in headers if "zelkor/" + h not in done]
    if missing:
        raise Failure("headers included by no source and not reached from zelkor/zelkor.h: %s" %
                      ", ".join(missing))
    header_names = set()
    for h in headers:
        header_names |= identifiers(read(os.path.join(source_dir, h)), "zelkor/" + h)

    if "zelkor.cpp" in sources:
        sources.remove("zelkor.cpp")
        sources.insert(0, "zelkor.cpp")
    source_parts = []
    for s in sources:
        rel = "zelkor/" + s
        text = read(os.path.join(source_dir, s))
        stem = re.sub(r"\W", "_", s[:-4])
        plan = plan_source(text, rel, stem, header_names)
        body = apply_edits(text, plan.edits)
        source_parts.append("// ---------------------------------------------------------------- %s\n" % rel)
        # A source's macros end with it, and leave a program's own macro of the same name as it was.
        for name in plan.macros:
            source_parts.append('#pragma push_macro("%s")\n#undef %s\n' % (name, name))
        source_parts.append(body if body.endswith("\n") else body + "\n")
        for name in plan.macros:
            source_parts.append('#undef %s\n#pragma pop_macro("%s")\n' % (name, name))

    banner = (
        "// Zelkor %s: the whole library in one file.\n"
        "//\n"
        "// Put this file beside your program, include it as \"zelkor.h\", and build with one\n"
        "// call, e.g. g++ -std=c++17 -O2 checker.cpp -o checker. It may be included in\n"
        "// several files of one program.\n"
        "//\n"
        "// Generated from zelkor/ by tools/make_single_header.py: do not edit it here.\n"
        % version)
    # Here every function of the sources is inline, also one that a header declares
    # noinline (which keeps it out of its callers, as in the modular build); the
    # compiler's remark on that pair says nothing new, and is kept to these lines.
    sources_text = ("#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wattributes\"\n\n" +
                    "".join(source_parts) + "\n#pragma GCC diagnostic pop\n")
    return (banner + "#ifndef ZELKOR_SINGLE_HEADER_H\n#define ZELKOR_SINGLE_HEADER_H\n\n" +
            "".join(header_parts) + "\n" + sources_text + "\n#endif  // ZELKOR_SINGLE_HEADER_H\n")


INCLUDE_LIBRARY = re.compile(r'^\s*#\s*include\s+"zelkor\.h"', re.M)


def copy_for_folder(text, path):
    """A program source as it stands in a folder beside the one-file header."""
    if not INCLUDE_LIBRARY.search(text):
        raise Failure('%s: includes no "zelkor.h"' % path)
    if re.search(r'^\s*#\s*include\s+"(?!zelkor\.h")', text, re.M):
        raise Failure('%s: a program copied into a folder may include only "zelkor.h" and standard '
                      'headers' % path)
    return "// Copied from %s by tools/make_single_header.py: edit it there.\n" % path + text


def link_problem(path, target):
    """Why the symlink at `path` is not a relative link to `target`, or None."""
    if not os.path.islink(path):
        return "not a symlink"
    if os.readlink(path) != target:
        return "points to %s, not %s" % (os.readlink(path), target)
    return None


def export_package(dest):
    """Copies the package to `dest` with a real zelkor.h in every program folder, for a
    clone whose checkout has no symlinks (there each link is a small text file)."""
    import shutil
    src = os.path.join(REPO, PACKAGE)
    if os.path.exists(dest):
        raise Failure("%s: already exists" % dest)
    shutil.copytree(src, dest, symlinks=True)
    header = os.path.join(src, "include", "zelkor.h")
    for link, _ in HEADER_LINKS:
        path = os.path.join(dest, os.path.relpath(link, PACKAGE))
        if os.path.lexists(path):
            os.remove(path)
        shutil.copyfile(header, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source-dir", default=os.path.join(REPO, "zelkor"), help="the library's folder")
    parser.add_argument("--output", help="write only the one-file header, to this path")
    parser.add_argument("--check", action="store_true", help="change nothing; exit 1 if a copy is stale")
    parser.add_argument("--export-package", metavar="DIR",
                        help="copy the package to DIR with real files in place of its symlinks")
    args = parser.parse_args()
    try:
        if args.export_package:
            export_package(args.export_package)
            return 0
        header = generate(args.source_dir)
        links = []
        if args.output:
            outputs = {args.output: header}
        else:
            outputs = {os.path.join(REPO, h): header for h in HEADER_COPIES}
            for src, dst in SOURCE_COPIES:
                outputs[os.path.join(REPO, dst)] = copy_for_folder(read(os.path.join(REPO, src)), src)
            links = [(os.path.join(REPO, link), target) for link, target in HEADER_LINKS]
    except Failure as e:
        print("make_single_header: %s" % e, file=sys.stderr)
        return 1
    stale = []
    for path, content in sorted(outputs.items()):
        old = read(path) if os.path.isfile(path) else None
        if old == content:
            continue
        stale.append(os.path.relpath(path, REPO))
        if not args.check:
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(content)
    for path, target in links:
        if link_problem(path, target) is None:
            continue
        stale.append(os.path.relpath(path, REPO))
        if not args.check:
            if os.path.lexists(path):
                os.remove(path)
            os.symlink(target, path)
    if args.check and stale:
        print("make_single_header: stale: %s (run python3 tools/make_single_header.py)" % ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
