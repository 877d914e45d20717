#pragma once
// The demo note's item for the item engine's tests: shown as stored, or new
// with a product typed, and the refusals' messages.
#include "invoices/item/item_nota_avulsa.h"

#include "tests/support/demo_fixture.h"

#include <functional>
#include <memory>
#include <string>

namespace karvo_test {

constexpr int kNota = 9201;  // the open manual note 1 of series 92
constexpr int kItem = 9201;  // its tallow item

class ItemNotaAvulsaTest : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        item = std::make_unique<invoices::ItemNotaAvulsa>(*session);
    }
    // The demo note's item, shown.
    invoices::ItemNotaAvulsa& existente() {
        item->Abre(kNota, kItem);
        item->Mostra();
        return *item;
    }
    // A new item on the demo note, shown, with the product typed.
    invoices::ItemNotaAvulsa& novo(const QString& produto) {
        item->Abre(kNota, QVariant());
        item->Mostra();
        item->EntraCodigo();
        item->item.set("CODIGO_PRODUTO", produto);
        item->SaiCodigo();
        return *item;
    }
    // The message of the refusal of `f`, with the control it focuses.
    std::string recusa(const std::function<void()>& f, QString* campo = nullptr) {
        try {
            f();
        } catch (const invoices::RecusaNota& r) {
            if (campo) *campo = r.campo;
            return r.mensagem.toStdString();
        }
        return "<aceito>";
    }
    double v(const char* c) const { return item->item.v(c).toDouble(); }
    QString s(const char* c) const { return item->item.texto(c); }
    std::unique_ptr<invoices::ItemNotaAvulsa> item;
};
}  // namespace karvo_test
