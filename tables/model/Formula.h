#pragma once

#include <QList>
#include <QString>
#include <QVector>

namespace Orvan {
namespace Util {

// The expression engine of cell formulas: the text is normalised, compiled once into a
// postfix program of numbered items and evaluated on demand by a small stack machine.
// It knows nothing of tables; cells and ranges are reached through the virtual hooks.
class Formula
{
public:
    // Item codes of the compiled program. They are part of the program's stored meaning,
    // so the numbers are fixed.
    enum Item : int {
        NegationFactor = 0,
        Add = 1,
        Subtract = 2,
        Multiply = 3,
        Divide = 4,
        Modulo = 5,
        Cos = 10,
        Sin = 11,
        Tan = 12,
        Acos = 13,
        Asin = 14,
        Atan = 15,
        Atan2 = 16,
        Fmod = 17,
        Power = 20,
        Square = 21,
        SquareRoot = 22,
        StrStr = 23,
        Log = 30,
        Exp = 31,
        Log10 = 32,
        Pi = 40,
        Abs = 41,
        Sign = 42,
        Int = 43,
        Random = 50,
        Step = 51,
        LogicalAnd = 60,
        LogicalOr = 61,
        Equal = 62,
        NotEqual = 63,
        Less = 64,
        Greater = 65,
        LessOrEqual = 66,
        GreaterOrEqual = 67,
        Not = 68,
        Cosh = 70,
        Sinh = 71,
        Tanh = 72,
        Acosh = 73,
        Asinh = 74,
        Atanh = 75,
        StringEqual = 76,
        StringNotEqual = 77,
        BitAnd = 78,
        BitOr = 79,
        RangeSum = 81,
        RangeAverage = 82,
        CellReference = 83,
        ConstantBase = 50000,
        StringLiteral = 80000
    };

    // Compile error codes.
    enum ErrorCode : int {
        NoError = 0,
        EmptyString = 4,
        InvalidSyntax = 5,
        TooManyOperators = 6,
        Atan2Arguments = 21,
        PowArguments = 22,
        UnknownName = 26,
        TooManyConstants = 27,
        StrStrArguments = 28,
        FmodArguments = 29,
        OpenParenthesisExpected = 40,
        CloseParenthesisExpected = 41,
        OpenBracketExpected = 42,
        CloseBracketExpected = 43
    };

    static constexpr int MaxItems = 1000;
    static constexpr int MaxConstants = 100;
    static constexpr int MaxValues = 200;
    static constexpr int MaxStrings = 10;
    // Nesting of sub-expressions (brackets, negations, function arguments) a compile follows;
    // deeper texts fail like over-long programs, so a hostile text cannot exhaust the stack.
    static constexpr int MaxDepth = 1000;

    Formula();
    virtual ~Formula();

    Formula(const Formula &) = delete;
    Formula &operator=(const Formula &) = delete;

    void setFormula(const QString &text);
    bool compile();
    void clearProgram();
    double evaluate() const;

    QString formula() const { return m_formula; }
    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

    // The compiled program, read-only.
    int itemCount() const { return m_items.size(); }
    int item(int index) const { return m_items.value(index); }
    QString itemText(int index) const { return m_itemTexts.value(index); }
    int constantCount() const { return m_constants.size(); }
    double constant(int index) const { return m_constants.value(index); }

    static QString errorTextFor(int code, const QString &detail);

    // RNDM draws from one process-wide generator; tests seed it for repeatable values.
    static void seedRandom(quint32 seed);

    // Hooks of named values; no formula defines any, so these only answer "none".
    virtual QString stringVariable(int index) const;
    virtual double variableValue(int index) const;
    virtual int variableIndex(const QString &name) const;

    // Hooks through which a subclass lends the engine cells and ranges.
    virtual bool isCellReference(const QString &operand) const;
    virtual double cellValue(const QString &reference) const;
    virtual bool isCellRange(const QString &text) const;
    virtual QList<double> rangeValues(const QString &range) const;
    virtual void addReference(const QString &text);
    virtual void clearReferences();

private:
    void compileExpression(const QString &text);
    void compileOperand(const QString &operand);
    bool compileFunction(const QString &operand);
    bool compileNumber(const QString &operand);
    void append(int code, const QString &text);
    void fail(int code, const QString &detail = QString());
    static double randomValue();

    QString m_formula;
    int m_errorCode = NoError;
    QString m_errorText;

    QVector<int> m_items;
    QVector<QString> m_itemTexts;
    QVector<double> m_constants;

    // State of one compile run.
    int m_compileCode = NoError;
    QString m_compileDetail;
    int m_depth = 0;
};

} // namespace Util
} // namespace Orvan
