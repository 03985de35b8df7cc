/*
 * Turns a condition text into a tree of nodes and tests rows held as maps against it. The text
 * passes through tokenize() and then Parser, a recursive descent whose leaves are comparisons,
 * LIKE and the district sub-select; evaluate() later walks that tree once per row. Both parsing
 * stages stop at the first problem, and the filter then has no root. A filter without a root
 * accepts every row, so a caller has to look at the error text to tell a refused condition from an
 * empty one.
 */
#include "cpeerjournalfilter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVector>

// The kind decides which members count: And and Or use children, Compare uses field, op and
// literal, Like uses field, pattern and upper, InDistricts uses field and owner. A parsed tree is
// held through pointers to const, so copies of a filter can share it.
struct CPeerJournalFilter::Node
{
    enum Kind { And, Or, Compare, Like, InDistricts } kind = And;
    QVector<QSharedPointer<const Node>> children;
    QString field;
    QString op; // of a comparison, as written with the column on the left
    QVariant literal;
    QRegularExpression pattern; // LIKE
    bool upper = false; // LIKE on upperCase(column)
    int owner = 0;
};

namespace {

// Used in both directions: text() prints date-times with it for LIKE, and compare() reads period
// literals with it.
const QString timeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The text comes without its quotes or brackets, so the kind is what separates the quoted text
// 'AND' from the word AND.
struct Token
{
    enum Kind { Word, Text, Number, Symbol, End } kind = End;
    QString text;
};

// Splits "type >= 5" into the word type, the symbol >=, the number 5 and the End token. On failure
// it returns false with a reason, and the tokens read so far stay in the list.
bool tokenize(const QString &source, QVector<Token> *tokens, QString *error)
{
    int i = 0;
    const int n = source.size();
    while (i < n) {
        const QChar c = source.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            // Dots belong to the word, so "events.type" is one token and field() cuts the table
            // name off later.
            int j = i;
            while (j < n
                && (source.at(j).isLetterOrNumber() || source.at(j) == QLatin1Char('_')
                    || source.at(j) == QLatin1Char('.')))
                ++j;
            QString word = source.mid(i, j - i);
            // "table.[column]"
            if (word.endsWith(QLatin1Char('.')) && j < n && source.at(j) == QLatin1Char('[')) {
                const int close = source.indexOf(QLatin1Char(']'), j);
                if (close < 0) {
                    *error = QStringLiteral("unclosed bracket");
                    return false;
                }
                // For "events.[type]" the word so far is "events."; adding the bracket's content
                // gives "events.type", the same token as without brackets.
                word += source.mid(j + 1, close - j - 1);
                j = close + 1;
            }
            tokens->append({ Token::Word, word });
            i = j;
        } else if (c == QLatin1Char('[')) {
            const int close = source.indexOf(QLatin1Char(']'), i);
            if (close < 0) {
                *error = QStringLiteral("unclosed bracket");
                return false;
            }
            tokens->append({ Token::Word, source.mid(i + 1, close - i - 1) });
            i = close + 1;
        } else if (c == QLatin1Char('\'')) {
            QString text;
            int j = i + 1;
            // A doubled quote stands for one quote inside the text, so 'a''b' yields a'b. A quote
            // without a second one right after it ends the literal.
            for (;;) {
                if (j >= n) {
                    *error = QStringLiteral("unclosed text literal");
                    return false;
                }
                if (source.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && source.at(j + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += source.at(j++);
            }
            tokens->append({ Token::Text, text });
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && source.at(i + 1).isDigit())) {
            // The minus sign is taken into the number, as the grammar has no subtraction: -5 is
            // one token. Digits alone follow, so 1.5 is refused at its dot.
            int j = i + 1;
            while (j < n && source.at(j).isDigit())
                ++j;
            tokens->append({ Token::Number, source.mid(i, j - i) });
            i = j;
        } else if (QStringLiteral("<>=").contains(c)) {
            int j = i + 1;
            // A second operator character is taken at once, so that "<=" doesn't fall apart into
            // "<" and "=". Pairs outside the list below, such as "==", are refused.
            if (j < n && QStringLiteral("<>=").contains(source.at(j)))
                ++j;
            const QString op = source.mid(i, j - i);
            if (!QStringList { "=", "<", ">", "<=", ">=", "<>" }.contains(op)) {
                *error = QStringLiteral("unknown operator ") + op;
                return false;
            }
            tokens->append({ Token::Symbol, op });
            i = j;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            tokens->append({ Token::Symbol, QString(c) });
            ++i;
        } else {
            *error = QStringLiteral("unexpected character ") + c;
            return false;
        }
    }
    // Parser relies on this closing token: its reads are clamped to the last entry, so the list
    // must not be empty and must end in End.
    tokens->append({ Token::End, QString() });
    return true;
}

// LIKE: "%" any run, "_" one character; everything else literal.
QRegularExpression likePattern(const QString &pattern)
{
    // The anchors make the pattern cover the whole value, because hasMatch() is also content with
    // a match in the middle. "Ivan%" becomes "^Ivan.*$" and so rejects "Petrov Ivan".
    QString expression = QStringLiteral("^");
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Lets "%" and "_" match line breaks as well.
    return QRegularExpression(expression + QLatin1Char('$'), QRegularExpression::DotMatchesEverythingOption);
}

// Turns an operator round for a literal written on the left: "5 < type" is kept as type > 5. "="
// and "<>" mean the same both ways and come back unchanged.
QString mirrored(const QString &op)
{
    if (op == QLatin1String("<"))
        return QStringLiteral(">");
    if (op == QLatin1String(">"))
        return QStringLiteral("<");
    if (op == QLatin1String("<="))
        return QStringLiteral(">=");
    if (op == QLatin1String(">="))
        return QStringLiteral("<=");
    return op;
}

// Each level calls the next tighter one: disjunction, conjunction, primary, predicate. AND
// therefore binds closer than OR, and "a = 1 OR b = 2 AND c = 3" becomes an Or of a and an And of
// b and c. A failing rule records its reason in problem and returns null, which the callers pass
// upwards.
class Parser
{
public:
    Parser(const QVector<Token> &tokens, const QStringList &fields) : tokens(tokens), fields(fields) { }

    QSharedPointer<const CPeerJournalFilter::Node> parse(QString *error)
    {
        auto root = disjunction();
        // A complete condition may be followed by leftovers, as in "type = 1 type = 2". These have
        // to be refused, or the second half would be dropped silently.
        if (root && peek().kind != Token::End)
            fail(QStringLiteral("unexpected ") + peek().text);
        // Tests the reason and not the root, because after leftover tokens the root is still set.
        if (!problem.isEmpty()) {
            *error = problem;
            return {};
        }
        return root;
    }

private:
    typedef CPeerJournalFilter::Node Node;
    typedef QSharedPointer<const Node> NodePtr;

    // Clamped, so that looking beyond the end keeps showing the End token. take() may push
    // position past the list for the same reason.
    const Token &peek() const { return tokens.at(qMin(position, tokens.size() - 1)); }
    Token take() { return tokens.at(qMin(position++, tokens.size() - 1)); }
    bool isWord(const char *word) const
    {
        return peek().kind == Token::Word && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const { return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol); }
    // Keeps the first reason, as later ones are mostly consequences of it. The null result lets a
    // rule end with "return fail(...)".
    NodePtr fail(const QString &reason)
    {
        if (problem.isEmpty())
            problem = reason;
        return {};
    }
    bool expectWord(const char *word)
    {
        if (!isWord(word)) {
            fail(QStringLiteral("expected ") + QLatin1String(word));
            return false;
        }
        take();
        return true;
    }
    bool expectSymbol(const char *symbol)
    {
        if (!isSymbol(symbol)) {
            fail(QStringLiteral("expected ") + QLatin1String(symbol));
            return false;
        }
        take();
        return true;
    }

    // Reads one part, then further parts as long as the word follows. A lone part is returned
    // without a node around it, and "a AND b AND c" becomes one node with three children, not a
    // nested pair.
    NodePtr joined(Node::Kind kind, const char *word, NodePtr (Parser::*part)())
    {
        NodePtr first = (this->*part)();
        if (!first || !isWord(word))
            return first;
        auto node = QSharedPointer<Node>::create();
        node->kind = kind;
        node->children.append(first);
        while (problem.isEmpty() && isWord(word)) {
            take();
            NodePtr next = (this->*part)();
            if (!next)
                return {};
            node->children.append(next);
        }
        return node;
    }
    NodePtr disjunction() { return joined(Node::Or, "OR", &Parser::conjunction); }
    NodePtr conjunction() { return joined(Node::And, "AND", &Parser::primary); }

    // Parentheses leave no node of their own; they just restart at the loosest level, which is how
    // an OR gets inside an AND.
    NodePtr primary()
    {
        if (isSymbol("(")) {
            take();
            NodePtr inner = disjunction();
            if (!inner || !expectSymbol(")"))
                return {};
            return inner;
        }
        return predicate();
    }

    QString field(const QString &written)
    {
        // "events.timestamp" becomes "timestamp" and then "period". The plain name is tried before
        // the one with "_id", so "person" finds "person_id" where no field is called "person".
        // Names are case-sensitive, and an empty result signals failure to operand().
        QString name = written.section(QLatin1Char('.'), -1);
        if (name == QLatin1String("timestamp"))
            name = QStringLiteral("period");
        if (fields.contains(name))
            return name;
        if (fields.contains(name + QStringLiteral("_id")))
            return name + QStringLiteral("_id");
        fail(QStringLiteral("unknown column ") + written);
        return QString();
    }

    // A column, upperCase(column) or a literal.
    bool operand(QString *column, bool *upper, QVariant *literal)
    {
        // A literal leaves the column empty, and predicate() uses that to tell the two apart.
        const Token token = take();
        if (token.kind == Token::Text) {
            *literal = token.text;
            return true;
        }
        // The type stored in the variant matters later: compare() works with whole numbers when it
        // finds a LongLong here, and otherwise with date-times or text.
        if (token.kind == Token::Number) {
            *literal = token.text.toLongLong();
            return true;
        }
        // The End token lands here as well and is reported as "end", since its text is empty.
        if (token.kind != Token::Word || isKeyword(token.text)) {
            fail(QStringLiteral("unexpected ") + (token.text.isEmpty() ? QStringLiteral("end") : token.text));
            return false;
        }
        if (token.text.compare(QLatin1String("upperCase"), Qt::CaseInsensitive) == 0) {
            if (!expectSymbol("("))
                return false;
            const Token inner = take();
            if (inner.kind != Token::Word || !expectSymbol(")")) {
                fail(QStringLiteral("expected a column in upperCase"));
                return false;
            }
            *upper = true;
            *column = field(inner.text);
            return !column->isEmpty();
        }
        *column = field(token.text);
        return !column->isEmpty();
    }

    // Keeps grammar words from being looked up as columns. NOT is listed although no rule reads
    // it, so "NOT type = 1" is refused at its first word.
    static bool isKeyword(const QString &word)
    {
        static const QStringList keywords { "AND", "OR", "LIKE", "IN", "SELECT", "FROM", "WHERE", "NOT" };
        return keywords.contains(word.toUpper());
    }

    // Reads the left operand, then lets the next token choose between LIKE, IN and a comparison.
    NodePtr predicate()
    {
        auto node = QSharedPointer<Node>::create();
        QString left;
        QVariant leftLiteral;
        bool upper = false;
        if (!operand(&left, &upper, &leftLiteral))
            return {};
        if (isWord("LIKE")) {
            take();
            if (left.isEmpty() || peek().kind != Token::Text)
                return fail(QStringLiteral("LIKE needs a column and a text literal"));
            node->kind = Node::Like;
            node->field = left;
            node->upper = upper;
            node->pattern = likePattern(take().text);
            return node;
        }
        if (isWord("IN")) {
            take();
            if (left.isEmpty() || upper)
                return fail(QStringLiteral("IN needs a column"));
            // The sub-select is matched word by word, in upper or lower case, and the chain stops
            // at the first mismatch. Just the owner's number is kept from it; the view's name
            // isn't looked up anywhere.
            if (!expectSymbol("(") || !expectWord("SELECT") || !expectWord("district") || !expectWord("FROM")
                || !expectWord("V_DistrictsInheritance") || !expectWord("WHERE") || !expectWord("owner")
                || !expectSymbol("="))
                return {};
            if (peek().kind != Token::Number)
                return fail(QStringLiteral("the owner must be a whole number"));
            node->kind = Node::InDistricts;
            node->field = left;
            node->owner = take().text.toInt();
            if (!expectSymbol(")"))
                return {};
            return node;
        }
        // Parentheses are symbols too, so they have to be ruled out before the symbol is taken as
        // an operator.
        if (peek().kind != Token::Symbol || peek().text == QLatin1String("(") || peek().text == QLatin1String(")"))
            return fail(QStringLiteral("expected a comparison"));
        QString op = take().text;
        QString right;
        QVariant rightLiteral;
        bool rightUpper = false;
        if (!operand(&right, &rightUpper, &rightLiteral))
            return {};
        if (upper || rightUpper)
            return fail(QStringLiteral("upperCase is only compared by LIKE"));
        // Equal emptiness means two literals or two columns, as in "1 = 1" or "type = category",
        // and neither form fits a Compare node.
        if (left.isEmpty() == right.isEmpty())
            return fail(QStringLiteral("a comparison needs one column and one literal"));
        node->kind = Node::Compare;
        if (left.isEmpty()) {
            node->field = right;
            node->op = mirrored(op);
            node->literal = leftLiteral;
        } else {
            node->field = left;
            node->op = op;
            node->literal = rightLiteral;
        }
        return node;
    }

    // Both lists are borrowed and must outlive the parser.
    const QVector<Token> &tokens;
    const QStringList &fields;
    int position = 0;
    QString problem;
};

QString text(const QVariant &value)
{
    // Printing the date-time lets LIKE '2024-05%' select a month of the period.
    if (value.type() == QVariant::DateTime)
        return value.toDateTime().toString(timeFormat);
    return value.toString();
}

// Negative, zero or positive as the row's value is below, equal to or above the literal.
int compare(const QVariant &value, const QVariant &literal)
{
    // The literal's type comes first: against a number the row's value is read as a whole number,
    // and a field the row lacks counts as 0.
    if (literal.type() == QVariant::LongLong) {
        const qlonglong a = value.toLongLong();
        const qlonglong b = literal.toLongLong();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if (value.type() == QVariant::DateTime) {
        const QDateTime a = value.toDateTime();
        // Moments are compared with their milliseconds, so a row half a second past a "<=" bound
        // lies outside it.
        const QDateTime b = QDateTime::fromString(literal.toString(), timeFormat);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Plain text order, case-sensitive: '10' stands before '9'.
    return text(value).compare(literal.toString());
}

// And stops at the first child that fails, Or at the first that holds.
bool evaluate(const CPeerJournalFilter::Node &node, const QVariantMap &row, const QHash<int, QList<int>> &inheritance)
{
    typedef CPeerJournalFilter::Node Node;
    switch (node.kind) {
    case Node::And:
        for (const auto &child : node.children) {
            if (!evaluate(*child, row, inheritance))
                return false;
        }
        return true;
    case Node::Or:
        for (const auto &child : node.children) {
            if (evaluate(*child, row, inheritance))
                return true;
        }
        return false;
    case Node::Like: {
        const QString value = text(row.value(node.field));
        // Upper-casing touches the row's value and not the pattern, so the pattern's letters must
        // be written in capitals to match.
        return node.pattern.match(node.upper ? value.toUpper() : value).hasMatch();
    }
    case Node::InDistricts:
        // A listed owner gets exactly its list: with 7 mapped to 8 and 9, a row of district 7
        // itself is rejected. Without an entry, owner 7 matches district 7.
        return inheritance.value(node.owner, QList<int> { node.owner }).contains(row.value(node.field).toInt());
    case Node::Compare: {
        const int order = compare(row.value(node.field), node.literal);
        if (node.op == QLatin1String("="))
            return order == 0;
        if (node.op == QLatin1String("<>"))
            return order != 0;
        if (node.op == QLatin1String("<"))
            return order < 0;
        if (node.op == QLatin1String(">"))
            return order > 0;
        if (node.op == QLatin1String("<="))
            return order <= 0;
        // What remains is ">=", as tokenize() lets six comparison operators through and five are
        // handled above.
        return order >= 0;
    }
    }
    return false;
}

} // namespace

// The error is written just when there is a problem, so the caller should pass in an empty string.
// A null pointer is accepted and loses the reason.
CPeerJournalFilter CPeerJournalFilter::parse(const QString &source, const QStringList &fields, QString *error)
{
    CPeerJournalFilter filter;
    if (source.trimmed().isEmpty())
        return filter;
    QVector<Token> tokens;
    QString problem;
    if (tokenize(source, &tokens, &problem))
        filter.root = Parser(tokens, fields).parse(&problem);
    if (!problem.isEmpty() && error)
        *error = problem;
    return filter;
}

bool CPeerJournalFilter::accepts(const QVariantMap &row, const QHash<int, QList<int>> &inheritance) const
{
    return !root || evaluate(*root, row, inheritance);
}
