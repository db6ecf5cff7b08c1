#pragma once
// The dBASE expression subset of tag keys and sort orders: field names, string and number
// literals, "+" (concatenation of texts, sum of numbers), STR(n[,width[,decimals]]),
// TRIM(s), LEFT(s,n) and UPPER(s). Function and field names are case-insensitive.
//
// Expressions come from the program's code (the table layouts, sort orders), never from
// user input: values a user typed go into typed query conditions (Cond4).

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/FieldDesc4.h"

class Expr4 {
public:
    enum class Type { Char, Numeric };

    // Compiles source against the fields of a table. Returns 0 or e4expr (reason in err).
    int parse(std::string_view source, const std::vector<FieldDesc4> &fields, std::string &err);
    bool isValid() const { return m_root >= 0; }
    const std::string &source() const { return m_source; }
    Type type() const { return m_type; }
    // Length of the key: the longest text the expression gives (8 for a number key).
    int keyLength() const { return m_keyLen; }

    // Evaluates on a record buffer (deletion flag at byte 0).
    void evalChar(const char *rec, std::string &out) const;
    double evalNum(const char *rec) const;
    // Writes the fixed-length key (text padded with blanks or cut; numbers encoded so that
    // byte order is numeric order). scratch is reused between calls.
    void key(const char *rec, char *out, std::string &scratch) const;

private:
    enum class Op { FieldC, FieldN, LitC, LitN, Str, Trim, Left, Upper, Concat, Add };
    struct Node {
        Node(Op o, Type t) : op(o), type(t) {}
        Op op;
        Type type;
        int a = -1, b = -1;               // children
        int offset = 0, len = 0, dec = 0; // field slice; STR width/decimals; LEFT count
        int maxLen = 0;                   // longest text result
        std::string text;                 // literal
        double num = 0;
    };
    class Parser;
    void evalInto(int n, const char *rec, std::string &out) const;
    // Writes the text of node n at out and returns its length; out has room for
    // footprint(n) characters (LEFT evaluates its whole argument before cutting it).
    size_t write(int n, const char *rec, char *out) const;
    int footprint(int n) const;
    double num(int n, const char *rec) const;

    std::vector<Node> m_nodes;
    int m_root = -1;
    Type m_type = Type::Char;
    int m_keyLen = 0;
    int m_evalLen = 0; // room the evaluation of a text key writes into
    std::string m_source;
};
