/*
 * Compiles the text of a key expression into a tree of nodes, then evaluates that tree against the
 * raw bytes of a record. parse comes first: its Parser resolves field names to offsets, checks
 * types and fills m_nodes, and parse derives the result type, key length and working room from the
 * root. After that evalChar yields the unpadded text through evalInto, evalNum the number through
 * num, and key a blank-padded or encoded key of fixed length through write. evalInto and write
 * walk the same operators, one appending to a string and the other filling a raw buffer, so a
 * change to an operator belongs in both and in footprint.
 */
#include "platform/xbase/Expr4.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/xbase/Number4.h"
#include "platform/xbase/Xbase4.h"

namespace {

// Works on single bytes without a locale: 0xE4 becomes 0xC4, for example. 0xF7 is left out because
// it is the division sign, whose partner 0xD7 is the multiplication sign and not a capital.
char Upper1(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 32);
    // Letters of the Windows single-byte code pages with their capital 0x20 below
    // (both 1252 and 1250), and the few pairs in the 0x80 row.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char>(u - 32);
    if (u == 0x9A || u == 0x9C || u == 0x9E)
        return static_cast<char>(u - 16);
    return c;
}

} // namespace

// Recursive descent over the source: expr handles chains of +, term a single operand, function a
// call. Each returns the index of its node, and children are added before their parent. The source
// and the field list are only referred to, so both must outlive the parser.
class Expr4::Parser {
public:
    Parser(Expr4 &e, std::string_view src, const std::vector<FieldDesc4> &fields)
        : m_e(e), m_src(src), m_fields(fields) {}

    int run(std::string &err) {
        const int root = expr();
        skipBlanks();
        // Input left after a complete expression is an error. There is no binary minus, so "A-1"
        // stops here at the minus sign.
        if (root >= 0 && m_pos != m_src.size())
            fail("unerwartetes Zeichen");
        if (!m_err.empty()) {
            err = "Ausdruck \"" + std::string(m_src) + "\": " + m_err;
            return e4expr;
        }
        return root;
    }

private:
    // Nodes are linked by index because push_back may move the vector; a reference obtained from
    // at() must not be used after a call to add.
    int add(Node n) {
        m_e.m_nodes.push_back(std::move(n));
        return static_cast<int>(m_e.m_nodes.size()) - 1;
    }
    const Node &at(int i) const { return m_e.m_nodes[static_cast<size_t>(i)]; }
    // Keeps the first message only, since callers go on to expect() after an inner failure and
    // would otherwise replace the real cause with a follow-up error.
    void fail(const std::string &why) {
        if (m_err.empty())
            m_err = why;
    }
    void skipBlanks() {
        while (m_pos < m_src.size() && (m_src[m_pos] == ' ' || m_src[m_pos] == '\t'))
            ++m_pos;
    }
    bool take(char c) {
        skipBlanks();
        if (m_pos < m_src.size() && m_src[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c))
            fail(std::string("'") + c + "' erwartet");
    }

    int expr() {
        int left = term();
        while (m_err.empty() && take('+')) {
            const int right = term();
            // A failed term returns -1, so the error check has to come before at(right).
            if (!m_err.empty())
                return -1;
            if (at(left).type != at(right).type) {
                fail("Text und Zahl mit + verknüpft");
                return -1;
            }
            // Chains group from the left: A+B+C becomes (A+B)+C. The summed maxLen counts for text
            // only; parse gives numeric keys 8 bytes whatever it says.
            Node n{at(left).type == Type::Char ? Op::Concat : Op::Add, at(left).type};
            n.a = left;
            n.b = right;
            n.maxLen = at(left).maxLen + at(right).maxLen;
            left = add(n);
        }
        return m_err.empty() ? left : -1;
    }

    // Accepts 0 to 255. The 0 returned on failure looks like a valid value, so callers have to
    // look at m_err.
    int intLiteral() {
        skipBlanks();
        int v = 0;
        const char *b = m_src.data() + m_pos;
        // from_chars does not skip leading blanks itself, hence the skipBlanks above.
        const auto r = std::from_chars(b, m_src.data() + m_src.size(), v);
        if (r.ec != std::errc() || v < 0 || v > 255) {
            fail("ganze Zahl erwartet");
            return 0;
        }
        m_pos += static_cast<size_t>(r.ptr - b);
        return v;
    }

    int term() {
        skipBlanks();
        if (m_pos >= m_src.size()) {
            fail("Ausdruck unvollständig");
            return -1;
        }
        const char c = m_src[m_pos];
        if (c == '(') {
            ++m_pos;
            const int inner = expr();
            expect(')');
            return inner;
        }
        if (c == '\'' || c == '"') {
            // There is no escape: the text ends at the next quote of the same kind, so the other
            // kind may stand inside it.
            const size_t end = m_src.find(c, m_pos + 1);
            if (end == std::string_view::npos) {
                fail("Text nicht abgeschlossen");
                return -1;
            }
            Node n{Op::LitC, Type::Char};
            n.text = std::string(m_src.substr(m_pos + 1, end - m_pos - 1));
            n.maxLen = static_cast<int>(n.text.size());
            m_pos = end + 1;
            return add(n);
        }
        // A minus sign is taken only here, as the first character of a number; ParseNumber4
        // decides whether the collected digits and points form one.
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
            size_t e = m_pos + 1;
            while (e < m_src.size() && ((m_src[e] >= '0' && m_src[e] <= '9') || m_src[e] == '.'))
                ++e;
            Node n{Op::LitN, Type::Numeric};
            if (ParseNumber4(m_src.substr(m_pos, e - m_pos), n.num) != Number4State::Valid) {
                fail("Zahl erwartet");
                return -1;
            }
            n.maxLen = 8;
            m_pos = e;
            return add(n);
        }
        const size_t b = m_pos;
        while (m_pos < m_src.size() &&
               (std::isalnum(static_cast<unsigned char>(m_src[m_pos])) || m_src[m_pos] == '_'))
            ++m_pos;
        if (b == m_pos) {
            fail("unerwartetes Zeichen");
            return -1;
        }
        std::string name(m_src.substr(b, m_pos - b));
        for (char &ch : name)
            ch = Upper1(ch);
        // The parenthesis decides between function and field, so a field that shares its name with
        // a function can still be used without one. Blanks before the parenthesis are allowed.
        if (take('('))
            return function(name);
        for (const FieldDesc4 &f : m_fields) {
            if (!FieldNameEquals4(f.name, name))
                continue;
            if (f.type == 'N' || f.type == 'F') {
                Node n{Op::FieldN, Type::Numeric};
                n.offset = f.offset;
                n.len = f.len;
                n.maxLen = 8;
                return add(n);
            }
            // The stored bytes are used as they are. A date keeps its dBASE form YYYYMMDD, which
            // already sorts by time.
            if (f.type == 'C' || f.type == 'D' || f.type == 'L') {
                Node n{Op::FieldC, Type::Char};
                n.offset = f.offset;
                n.len = f.len;
                n.maxLen = f.len;
                return add(n);
            }
            fail("Feld " + name + " kann nicht in einem Schlüssel stehen");
            return -1;
        }
        fail("unbekanntes Feld " + name);
        return -1;
    }

    // Called with the name in capitals and the opening parenthesis consumed. The first argument is
    // parsed before the name is looked at, so an error inside it is reported ahead of an unknown
    // function.
    int function(const std::string &name) {
        const int arg = expr();
        if (!m_err.empty())
            return -1;
        if (name == "STR") {
            if (at(arg).type != Type::Numeric) {
                fail("STR braucht eine Zahl");
                return -1;
            }
            Node n{Op::Str, Type::Char};
            n.a = arg;
            // STR without further arguments gives 10 characters and no decimals.
            n.len = 10;
            n.dec = 0;
            if (take(',')) {
                n.len = intLiteral();
                if (take(','))
                    n.dec = intLiteral();
            }
            if (n.len < 1 || n.dec > 18)
                fail("STR-Breite ungültig");
            expect(')');
            n.maxLen = n.len;
            return m_err.empty() ? add(n) : -1;
        }
        if (at(arg).type != Type::Char) {
            fail(name + " braucht einen Text");
            return -1;
        }
        if (name == "TRIM" || name == "RTRIM" || name == "UPPER") {
            Node n{name == "UPPER" ? Op::Upper : Op::Trim, Type::Char};
            n.a = arg;
            // Trimming can only shorten, so the argument's length remains the upper bound; key
            // fills the difference with blanks.
            n.maxLen = at(arg).maxLen;
            expect(')');
            return m_err.empty() ? add(n) : -1;
        }
        if (name == "LEFT") {
            Node n{Op::Left, Type::Char};
            n.a = arg;
            expect(',');
            n.len = intLiteral();
            expect(')');
            n.maxLen = std::min(n.len, at(arg).maxLen);
            return m_err.empty() ? add(n) : -1;
        }
        fail("unbekannte Funktion " + name);
        return -1;
    }

    Expr4 &m_e;
    std::string_view m_src;
    const std::vector<FieldDesc4> &m_fields;
    size_t m_pos = 0;
    std::string m_err;
};

// Replaces any earlier expression. On failure the node list is empty and m_root stays -1, for
// which evalChar gives an empty text and evalNum 0; err is written only in that case.
int Expr4::parse(std::string_view source, const std::vector<FieldDesc4> &fields, std::string &err) {
    m_nodes.clear();
    m_root = -1;
    m_source = std::string(source);
    Parser p(*this, source, fields);
    const int root = p.run(err);
    if (root < 0) {
        m_nodes.clear();
        return e4expr;
    }
    m_root = root;
    m_type = m_nodes[static_cast<size_t>(root)].type;
    // The lower bound of 1 matters for expressions such as LEFT(NAME,0), whose maxLen is 0: their
    // key is a single blank.
    m_keyLen = m_type == Type::Numeric ? 8 : std::max(1, m_nodes[static_cast<size_t>(root)].maxLen);
    m_evalLen = m_type == Type::Char ? footprint(root) : 0;
    return r4success;
}

// Upper bound of the bytes write may touch, which can exceed the result because LEFT writes its
// whole argument before cutting. With NAME 20 and CODE 5 bytes wide, LEFT(NAME,3)+CODE has maxLen
// 8 but a footprint of max(20, 3+5) = 20.
int Expr4::footprint(int n) const {
    const Node &nd = m_nodes[static_cast<size_t>(n)];
    switch (nd.op) {
    case Op::Str:
        return std::max(nd.len, 0);
    case Op::Trim:
    case Op::Left:
    case Op::Upper:
        return footprint(nd.a);
    case Op::Concat:
        return std::max(footprint(nd.a), m_nodes[static_cast<size_t>(nd.a)].maxLen + footprint(nd.b));
    default:
        return nd.maxLen;
    }
}

// Reached only for numeric nodes, as the parser refuses to mix types. Offsets are not checked
// against the record, so rec must have the layout of the fields given to parse.
double Expr4::num(int n, const char *rec) const {
    const Node &nd = m_nodes[static_cast<size_t>(n)];
    switch (nd.op) {
    case Op::FieldN: {
        double v = 0;
        ParseNumber4(std::string_view(rec + nd.offset, static_cast<size_t>(nd.len)), v);
        return v;
    }
    case Op::LitN:
        return nd.num;
    case Op::Add:
        return num(nd.a, rec) + num(nd.b, rec);
    default:
        return 0;
    }
}

void Expr4::evalInto(int n, const char *rec, std::string &out) const {
    const Node &nd = m_nodes[static_cast<size_t>(n)];
    switch (nd.op) {
    case Op::FieldC:
        out.append(rec + nd.offset, static_cast<size_t>(nd.len));
        break;
    case Op::LitC:
        out += nd.text;
        break;
    case Op::Str:
        out += Str4(num(nd.a, rec), nd.len, nd.dec);
        break;
    case Op::Trim: {
        // out may already hold the left side of a concatenation. Stopping at start keeps its
        // trailing blanks: 'A '+TRIM('  ') stays "A ".
        const size_t start = out.size();
        evalInto(nd.a, rec, out);
        size_t e = out.size();
        while (e > start && (out[e - 1] == ' ' || out[e - 1] == '\0'))
            --e;
        out.resize(e);
        break;
    }
    case Op::Left: {
        const size_t start = out.size();
        evalInto(nd.a, rec, out);
        if (out.size() - start > static_cast<size_t>(nd.len))
            out.resize(start + static_cast<size_t>(nd.len));
        break;
    }
    case Op::Upper: {
        const size_t start = out.size();
        evalInto(nd.a, rec, out);
        for (size_t i = start; i < out.size(); ++i)
            out[i] = Upper1(out[i]);
        break;
    }
    case Op::Concat:
        evalInto(nd.a, rec, out);
        evalInto(nd.b, rec, out);
        break;
    default:
        break;
    }
}

// Returns how many bytes count as the result; those behind them, up to footprint(n), may hold
// leftovers. The caller must provide that much room, as nothing is checked here.
size_t Expr4::write(int n, const char *rec, char *out) const {
    const Node &nd = m_nodes[static_cast<size_t>(n)];
    switch (nd.op) {
    case Op::FieldC:
        std::memcpy(out, rec + nd.offset, static_cast<size_t>(nd.len));
        return static_cast<size_t>(nd.len);
    case Op::LitC:
        std::memcpy(out, nd.text.data(), nd.text.size());
        return nd.text.size();
    case Op::Str:
        Str4Into(num(nd.a, rec), nd.len, nd.dec, out);
        return static_cast<size_t>(std::max(nd.len, 0));
    case Op::Trim: {
        size_t e = write(nd.a, rec, out);
        while (e > 0 && (out[e - 1] == ' ' || out[e - 1] == '\0'))
            --e;
        return e;
    }
    case Op::Left:
        return std::min(write(nd.a, rec, out), static_cast<size_t>(nd.len));
    case Op::Upper: {
        const size_t e = write(nd.a, rec, out);
        for (size_t i = 0; i < e; ++i)
            out[i] = Upper1(out[i]);
        return e;
    }
    case Op::Concat: {
        // The left side has to be written first: its leftovers may reach past a, and the right
        // side then overwrites them. In LEFT(NAME,3)+CODE the code lands on the fourth byte of
        // NAME.
        const size_t a = write(nd.a, rec, out);
        return a + write(nd.b, rec, out + a);
    }
    default:
        return 0;
    }
}

void Expr4::evalChar(const char *rec, std::string &out) const {
    out.clear();
    if (m_root >= 0 && m_type == Type::Char)
        evalInto(m_root, rec, out);
}

double Expr4::evalNum(const char *rec) const {
    return m_root >= 0 && m_type == Type::Numeric ? num(m_root, rec) : 0.0;
}

// Writes exactly m_keyLen bytes for text, without a terminator. The scratch string belongs to the
// caller, so key changes no member and the string can be reused from record to record.
void Expr4::key(const char *rec, char *out, std::string &scratch) const {
    if (m_type == Type::Numeric) {
        EncodeNumberKey4(evalNum(rec), out);
        return;
    }
    if (m_root < 0) {
        std::memset(out, ' ', static_cast<size_t>(m_keyLen));
        return;
    }
    // The key is written in place; only an expression that writes more than the key holds
    // before cutting it (LEFT of a longer text) goes through the scratch room.
    char *room = out;
    // LEFT(NAME,3) on a 20-byte field has a key of 3 bytes but writes 20, which would run past
    // out.
    if (m_evalLen > m_keyLen) {
        // Grows only, so one scratch string can serve expressions of different sizes.
        if (scratch.size() < static_cast<size_t>(m_evalLen))
            scratch.resize(static_cast<size_t>(m_evalLen));
        room = scratch.data();
    }
    const size_t n = std::min(write(m_root, rec, room), static_cast<size_t>(m_keyLen));
    if (room != out)
        std::memcpy(out, room, n);
    // Blanks give shortened texts their fixed length and also cover what TRIM left behind n when
    // writing in place: "Ab" from a 5-byte field becomes "Ab" and three blanks.
    std::memset(out + n, ' ', static_cast<size_t>(m_keyLen) - n);
}
