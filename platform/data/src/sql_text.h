#pragma once
// Scanning the SQL text of queries: parameters and the table of simple
// single-table selects.

#include <QString>

#include <vector>

namespace data {

struct ParsedSql {
    QString text;  // "::" turned into ":"
    std::vector<QString> names;  // distinct parameter names, in order of appearance
};

// Finds ":NAME" parameters outside literals, quoted names and comments.
ParsedSql parseSql(const QString& sql);

// The table of "SELECT ... FROM table [alias] [WHERE ...] [ORDER BY ...]",
// empty when the select reads several tables, groups or is not a select.
QString singleTable(const QString& sql);

// True when the statement is an INSERT, UPDATE or DELETE.
bool isDml(const QString& sql);

// "UPDATE table SET col = expr, ... [WHERE condition]" in its parts.
struct UpdateText {
    struct Item {
        QString column;  // upper case
        QString text;  // "COL = expr" as written
        std::vector<QString> params;  // parameter names of the expression
    };
    QString head;  // "UPDATE table", comments kept
    std::vector<Item> items;
    QString condition;  // after WHERE; empty when there is none
};
// False for any other shape (several columns in one item, RETURNING, ...).
bool splitUpdate(const QString& sql, UpdateText& out);

}  // namespace data
