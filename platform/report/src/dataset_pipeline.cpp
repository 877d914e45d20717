/*
 * Feeds report rows from a data set by forwarding calls to it. An inactive data set counts as
 * ended with zero records, so first, next and moveTo leave it alone, while value, displayText and
 * recNo reach it without that check.
 */
#include "report/dataset_pipeline.h"

#include "data/dataset.h"
#include "data/fields.h"

namespace report {

void DataSetPipeline::first() {
    if (dataSet_->Active()) dataSet_->First();
}

void DataSetPipeline::next() {
    if (dataSet_->Active()) dataSet_->Next();
}

bool DataSetPipeline::eof() const { return !dataSet_->Active() || dataSet_->IsEmpty() || dataSet_->Eof(); }

QVariant DataSetPipeline::value(const QString& field) const { return dataSet_->FieldByName(field)->Value(); }

QString DataSetPipeline::displayText(const QString& field) const { return dataSet_->FieldByName(field)->DisplayText(); }

int DataSetPipeline::recordCount() const { return dataSet_->Active() ? dataSet_->RecordCount() : 0; }

int DataSetPipeline::recNo() const { return dataSet_->RecNo(); }

void DataSetPipeline::moveTo(int recNo) {
    if (dataSet_->Active()) dataSet_->setRecNo(recNo);
}

}  // namespace report
