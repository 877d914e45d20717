#pragma once
// Rows for a report: the engine reads every dataset through this interface.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace report {

// Raised for a report that cannot be produced (unknown field, unwritable file...).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString& field) const = 0;
    // The field's text as a screen shows it (its own display format applied).
    virtual QString displayText(const QString& field) const = 0;
    virtual int recordCount() const = 0;
    // Position of the current row, 1-based, and a jump back to one: group
    // footers print with the pipeline back on the group's last row.
    virtual int recNo() const = 0;
    virtual void moveTo(int recNo) = 0;
};

// Rows held in memory; display formats per column (see format.h).
class MemoryPipeline : public DataPipeline {
public:
    MemoryPipeline() = default;
    explicit MemoryPipeline(const QStringList& columns);

    void setColumns(const QStringList& columns);
    void addRow(const QVariantList& values);
    void clear();
    void setDisplayFormat(const QString& column, const QString& format);
    const QStringList& columns() const { return columns_; }

    void first() override { row_ = 0; }
    void next() override {
        if (row_ < rows()) ++row_;
    }
    bool eof() const override { return row_ >= rows(); }
    QVariant value(const QString& field) const override;
    QString displayText(const QString& field) const override;
    int recordCount() const override { return rows(); }
    int recNo() const override { return row_ + 1; }
    void moveTo(int recNo) override;

private:
    int rows() const { return int(values_.size()); }
    int column(const QString& field) const;

    QStringList columns_;
    QHash<QString, int> exact_;  // name as given -> column
    QHash<QString, int> index_;  // upper-cased name -> column
    QHash<int, QString> formats_;
    std::vector<QVariantList> values_;
    int row_ = 0;
};

}  // namespace report
