/*
 * Checks pieces of SQL text and throws EIdentificadorInvalido when one does not fit. Names and
 * lists are matched against patterns built from the shared pieces parte and nome; table and column
 * lists are first cut by itens, so that each item is matched alone. A condition is too free for a
 * pattern, so exigeCondicao walks it character by character. Nothing is rewritten: a check that
 * returns leaves the caller to splice in the same text it passed.
 */
#include "framework/routines/sql_guard.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace routines {

EIdentificadorInvalido::EIdentificadorInvalido(const QString& message) : std::invalid_argument(message.toStdString()) {}

namespace {

const QString parte = QStringLiteral(R"((?:[A-Za-z_][A-Za-z0-9_$#]*|"[^"]+"))");
// One to three parts joined by dots, with blanks allowed around a dot: A.B.C fits, A.B.C.D does
// not. It must stay below parte, because constants of one file are initialised in the order they
// are written.
const QString nome = parte + QStringLiteral(R"((?:\s*\.\s*)") + parte + QStringLiteral("){0,2}");

// The patterns are a few constants: each is compiled once a thread.
bool casa(const QString& padrao, const QString& texto) {
    thread_local QHash<QString, QRegularExpression> compilados;
    auto it = compilados.constFind(padrao);
    // The anchored form must cover the whole text; otherwise a good name followed by anything else
    // would match.
    if (it == compilados.cend())
        it = compilados.insert(padrao, QRegularExpression(QRegularExpression::anchoredPattern(padrao)));
    return it->match(texto).hasMatch();
}

[[noreturn]] void recusa(const QString& papel, const QString& texto) {
    throw EIdentificadorInvalido(QStringLiteral("%1 inválido: \"%2\"").arg(papel, texto));
}

// Splits at commas outside double quotes.
QStringList itens(const QString& texto) {
    QStringList r;
    QString atual;
    bool aspas = false;
    for (QChar c : texto) {
        if (c == QLatin1Char('"')) aspas = !aspas;
        if (c == QLatin1Char(',') && !aspas) {
            r << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // Added even when empty, so "A," and an empty text both yield an empty item, which the list
    // patterns refuse.
    r << atual;
    return r;
}

}  // namespace

void exigeNome(const QString& texto, const QString& papel) {
    static const QString padrao = QStringLiteral("\\s*") + nome + QStringLiteral("\\s*");
    if (!casa(padrao, texto)) recusa(papel, texto);
}

void exigeListaTabelas(const QString& texto) {
    static const QString item =
        QStringLiteral("\\s*") + nome + QStringLiteral("(?:\\s+") + parte + QStringLiteral(")?\\s*");
    for (const QString& t : itens(texto))
        if (!casa(item, t)) recusa(QStringLiteral("Nome de tabela"), texto);
}

void exigeListaColunas(const QString& texto) {
    static const QString item = QStringLiteral("\\s*") + nome + QStringLiteral("(?:\\s+(?:[Aa][Ss]\\s+)?") + parte +
                                QStringLiteral(")?\\s*");
    for (const QString& c : itens(texto))
        if (!casa(item, c)) recusa(QStringLiteral("Nome de coluna"), texto);
}

void exigeCondicao(const QString& texto) {
    int nivel = 0;
    QChar aspa;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!aspa.isNull()) {
            // A doubled quote inside a literal closes it and reopens it at once, so 'a''b' ends in
            // the right state.
            if (c == aspa) aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspa = c;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            // Stops at the first unmatched ")": "A) OR (B" balances in total but would close the
            // caller's own parenthesis.
            if (--nivel < 0) break;
        } else if (c == QLatin1Char(';')) {
            // From here on -1 only marks a refusal; the test after the loop turns it into the
            // exception.
            nivel = -1;
            break;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('/')) && i + 1 < texto.size() &&
                   texto.at(i + 1) == (c == QLatin1Char('-') ? QLatin1Char('-') : QLatin1Char('*'))) {
            nivel = -1;
            break;
        }
    }
    if (nivel != 0 || !aspa.isNull()) recusa(QStringLiteral("Condição"), texto);
}

void exigeListaLiterais(const QString& texto) {
    // Two quotes in a row inside a literal stand for one. An empty literal '' passes, an empty
    // text does not.
    if (!casa(QStringLiteral(R"(\s*'(?:[^']|'')*'\s*(?:,\s*'(?:[^']|'')*'\s*)*)"), texto))
        recusa(QStringLiteral("Lista de valores"), texto);
}

}  // namespace routines
