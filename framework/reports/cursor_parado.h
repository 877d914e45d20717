#pragma once
// Holds a dataset's controls still while code walks its rows, and puts the
// cursor back on the row it was on.

#include <data/dataset.h>

namespace fw {

class CursorParado {
public:
    explicit CursorParado(TDataSet* dataSet) : ds_(dataSet && dataSet->Active() ? dataSet : nullptr) {
        if (!ds_) return;
        where_ = ds_->GetBookmark();
        ds_->DisableControls();
    }
    ~CursorParado() {
        if (!ds_) return;
        try {
            if (ds_->Active() && ds_->BookmarkValid(where_)) ds_->GotoBookmark(where_);
        } catch (...) {
            // The rows were walked; a cursor that cannot go back stays where it is.
        }
        ds_->EnableControls();
    }
    CursorParado(const CursorParado&) = delete;
    CursorParado& operator=(const CursorParado&) = delete;

private:
    TDataSet* ds_;
    TBookmark where_ = 0;
};

}  // namespace fw
