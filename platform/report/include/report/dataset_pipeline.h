#pragma once
// A report pipeline over a dataset of the data layer (a TQuery of a screen):
// rows in the dataset's order, texts as its fields display them.

#include "report/pipeline.h"

class TDataSet;

namespace report {

class DataSetPipeline : public DataPipeline {
public:
    explicit DataSetPipeline(TDataSet& dataSet) : dataSet_(&dataSet) {}

    TDataSet& dataSet() const { return *dataSet_; }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;  // throws EDatabaseError for an unknown field
    QString displayText(const QString& field) const override;  // the field's DisplayText
    int recordCount() const override;
    int recNo() const override;
    void moveTo(int recNo) override;

private:
    TDataSet* dataSet_;
};

}  // namespace report
