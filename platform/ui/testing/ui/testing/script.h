#pragma once
// The scripted message and modal services for tests: ui::Script reporting
// what was not expected, and what was left over, as GoogleTest failures.
//
//   ui::testing::Script script;
//   script.expect(ui::Prompt::Question, "Deseja excluir", mrYes);
//   script.expectModal<TF_Item>([](TF_Item& f) { f.Edit1->setText("x"); f.ModalResult = mrOk; });

#include "ui/script.h"

namespace ui::testing {

using ui::typeName;

class Script : public ui::Script {
public:
    // fail defaults to a GoogleTest failure.
    explicit Script(Fail fail = {});
};

}  // namespace ui::testing
