#pragma once
// Filter expressions of datasets: comparisons of fields with literals or
// other fields, joined by AND, OR and NOT, with IS [NOT] NULL and
// parentheses. Field names may be written plain, in [brackets] or in
// double quotes. 'ABC*' compares as a prefix unless foNoPartialCompare.

#include "data/types.h"

#include <memory>

class TDataSet;

namespace data {

class Filter {
public:
    // Throws EDatabaseError on a malformed expression.
    explicit Filter(const QString& expression);
    ~Filter();
    // Evaluates on the dataset's active record.
    bool accepts(const TDataSet& dataSet, TFilterOptions options) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

}  // namespace data
