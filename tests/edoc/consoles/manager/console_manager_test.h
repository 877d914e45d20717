// A demo test that drives the document-manager console against the fake
// manager: the console is made on first use, and `mostra` runs an opening
// that shows it modally.
#pragma once

#include "edoc/consoles/manager/edoc.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"

#include <ui/consts.h>

#include <functional>
#include <memory>

namespace karvo_test {

class ConsoleManagerTest : public DemoTest {
protected:
    void TearDown() override {
        form.reset();
        DemoTest::TearDown();
    }
    TF_eDoc& console() {
        if (!form) form.reset(TForm::Create<TF_eDoc>(nullptr));
        return *form;
    }
    // Opens the console in `abre`, runs `drive` on the shown form, then closes it.
    void mostra(const std::function<void()>& abre, const std::function<void(TF_eDoc&)>& drive) {
        bool mostrado = false;
        expect().expectModal<TF_eDoc>([&](TF_eDoc& f) {
            mostrado = true;
            drive(f);
            f.ModalResult = mrCancel;
        });
        abre();
        script->verify();
        EXPECT_TRUE(mostrado);
    }

    struct Libera {
        void operator()(TF_eDoc* f) const { f->Free(); }
    };
    std::unique_ptr<TF_eDoc, Libera> form;
    fakes::DocumentManager manager;
};

}  // namespace karvo_test
