#include "billing/telas_faturamento_registro.h"

#include "billing/list/consulta_carcacas.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/list/faturamento_entrada_atalhos.h"
#include "billing/list/faturamento_pesquisa.h"
#include "billing/list/login_faturamento.h"
#include "billing/list/telas_faturamento.h"
#include "billing/real_settlement/faturamento_detalhe_situacao.h"
#include "billing/real_settlement/r_faturamento_entrada_situacao.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/fiscal_notes/item_faturamento_detalhe_notas_fiscais.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <ui/screens.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace billing {

namespace {

const QString kNumeroOrdem = QStringLiteral("Número Ordem Compra");

// The billing list as the plug-in opens it, shown without a modal loop, for
// the screens that read its current order; freed at the end of the scope.
class Lista {
public:
    explicit Lista(QWidget* application) {
        form_ = F_FaturamentoEntrada = TForm::Create<TF_FaturamentoEntrada>(application);
        form_->Show();
    }
    ~Lista() {
        if (F_FaturamentoEntrada == form_) F_FaturamentoEntrada = nullptr;
        form_->Free();
    }
    Lista(const Lista&) = delete;
    Lista& operator=(const Lista&) = delete;
    TF_FaturamentoEntrada* operator->() const { return form_; }

    // Moves to the first listed order for which `pronta` holds.
    void primeiraOrdem(const QString& oQue, const std::function<bool()>& pronta) const {
        TQuery* q = form_->MainTable;
        for (q->First(); !q->Eof(); q->Next())
            if (pronta()) return;
        throw std::runtime_error(("the billing list of today shows no order " + oQue).toStdString());
    }
    // The first listed order with settlements, its "&Detalhe" enabled.
    void primeiraComAcertos() const {
        primeiraOrdem("with settlements", [this] {
            auto q = routines::consulta(
                {"SELECT COUNT(*) N FROM KARVO_PEC.ACERTO", " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"});
            q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(form_->MainTable->FieldByName(kNumeroOrdem)->Value());
            q->Open();
            return q->FieldByName("N")->AsInteger() > 0 && form_->B_Altera->isEnabled() &&
                   form_->MainTable->FieldByName("SITUACAO_OC")->AsString() == QLatin1String("C");
        });
    }

private:
    TF_FaturamentoEntrada* form_;
};

// Shows the next modal form of type F without a modal loop, runs `passo` on
// it (a button that opens the screen), then hides it, so that opening
// returns once that screen is closed.
template <class F>
class PelaTela : public ui::ModalService {
public:
    explicit PelaTela(std::function<void(F&)> passo) : passo_(std::move(passo)), anterior_(ui::setModalService(this)) {}
    ~PelaTela() override { ui::setModalService(anterior_); }
    PelaTela(const PelaTela&) = delete;
    PelaTela& operator=(const PelaTela&) = delete;

    int run(TForm& form) override {
        auto* f = dynamic_cast<F*>(&form);
        if (!f || !passo_) return anterior().run(form);
        auto passo = std::move(passo_);
        passo_ = nullptr;
        f->Show();
        struct Esconde {
            F* f;
            ~Esconde() { f->Hide(); }
        } esconde{f};
        passo(*f);
        return mrCancel;
    }
    void resultSet(TForm& form) override { anterior().resultSet(form); }

private:
    ui::ModalService& anterior() { return anterior_ ? *anterior_ : ui::qtModal(); }
    std::function<void(F&)> passo_;
    ui::ModalService* anterior_;
};

// The header's item dialog, passed through to a button of one of its tabs.
using PelaAbaDoItem = PelaTela<TF_ItemFaturamentoDetalhe>;

// The header (shown without a modal loop) on the first order with settlements,
// its first settlement opened in the item dialog by "Altera Acerto"; with an
// `aba`, the dialog is passed through and `aba` opens the screen on it.
void itemDoCabecalho(QWidget* app, const std::function<void(TF_ItemFaturamentoDetalhe&)>& aba = {}) {
    Lista lista(app);
    lista.primeiraComAcertos();
    auto* cabecalho = F_FaturamentoDetalhe = TForm::Create<TF_FaturamentoDetalhe>(app);
    struct Libera {
        TF_FaturamentoDetalhe* f;
        ~Libera() {
            if (F_FaturamentoDetalhe == f) F_FaturamentoDetalhe = nullptr;
            f->Free();
        }
    } libera{cabecalho};
    cabecalho->Show();
    cabecalho->Q_Acerto->First();
    std::optional<PelaAbaDoItem> passa;
    if (aba) passa.emplace(aba);
    cabecalho->SpeedButton5->Click();
}


const QString kLista = QStringLiteral("the billing list");
const QString kOrdemComAcertos = QStringLiteral("the billing list on its first order with settlements");

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_FaturamentoEntrada", {}, [](QWidget* app) { ui::showModal(app, &F_FaturamentoEntrada); }});
    // "&Detalhe" of the list.
    ui::registerScreen({"TF_FaturamentoDetalhe", kOrdemComAcertos, [](QWidget* app) {
                            Lista lista(app);
                            lista.primeiraComAcertos();
                            lista->B_Altera->Click();
                        }});
    // "Altera Acerto" of the header on that order's first settlement; the
    // header is shown without a modal loop.
    ui::registerScreen({"TF_ItemFaturamentoDetalhe",
                        kOrdemComAcertos + ", the settlement header on its first settlement",
                        [](QWidget* app) { itemDoCabecalho(app); }});
    // The list's search window and shortcuts, shown without a modal loop by the list.
    ui::registerScreen({"TF_FaturamentoPesquisa", kLista, [](QWidget* app) {
                            Lista lista(app);
                            ui::showModal(lista->F_FaturamentoPesquisa);
                        }});
    ui::registerScreen(
        {"TF_FaturamentoEntradaAtalhos", kLista + " (without the settlement login before it)", [](QWidget* app) {
             Lista lista(app);
             lista->PreparaAtalhos();
             ui::showModal(lista->F_FaturamentoEntradaAtalhos);
         }});
    // "&Carcaças" of the list.
    ui::registerScreen(
        {"TF_ConsultaCarcacas", "the billing list on its first order with classified carcasses", [](QWidget* app) {
             Lista lista(app);
             lista.primeiraOrdem("with classified carcasses", [&] { return lista->B_Print->isEnabled(); });
             lista->B_Print->Click();
         }});
    // "&Filtro" of the list (a framework dialog; the list is its caller here).
    ui::registerScreen({"TF_FiltroGlobal2", kLista, [](QWidget* app) {
                            Lista lista(app);
                            lista->B_Filtro->Click();
                        }});
    // "&Insere Acerto Real" of the shortcuts on the first order with real
    // settlements (the list showing the orders without producer notes too),
    // and "Imprimir Documentos" of that view on its first settlement.
    auto ordemReal = [](Lista& lista) {
        lista->CheckBox1->setChecked(true);
        lista->F_FaturamentoPesquisa->SpeedButton1Click(nullptr);
        lista.primeiraOrdem("with real settlements", [&] {
            auto q = routines::consulta(
                {"SELECT COUNT(*) N FROM KARVO_PEC.ACERTO",
                 " WHERE SITUACAO_ACERTO = 'R' AND ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"});
            q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(lista->MainTable->FieldByName(kNumeroOrdem)->Value());
            q->Open();
            return q->FieldByName("N")->AsInteger() > 0;
        });
    };
    ui::registerScreen({"TF_FaturamentoDetalheSituacao", "the billing list on its first order with real settlements",
                        [ordemReal](QWidget* app) {
                            Lista lista(app);
                            ordemReal(lista);
                            lista->PreparaAtalhos();
                            lista->F_FaturamentoEntradaAtalhos->btnInsereAcertoReal->Click();
                        }});
    ui::registerScreen({"TF_ItemFaturamentoDetalheSituacao",
                        "the billing list on its first order with real settlements, changing its first one",
                        [ordemReal](QWidget* app) {
                            Lista lista(app);
                            ordemReal(lista);
                            auto* f = F_FaturamentoDetalheSituacao = TForm::Create<TF_FaturamentoDetalheSituacao>(app);
                            struct Libera {
                                TF_FaturamentoDetalheSituacao* f;
                                ~Libera() {
                                    if (F_FaturamentoDetalheSituacao == f) F_FaturamentoDetalheSituacao = nullptr;
                                    f->Free();
                                }
                            } libera{f};
                            f->Show();
                            f->SpeedButton5->Click();
                        }});
    ui::registerScreen({"TF_RFaturamentoEntradaSituacao",
                        "the billing list on its first order with real settlements, on its first one",
                        [ordemReal](QWidget* app) {
                            Lista lista(app);
                            ordemReal(lista);
                            auto* f = TForm::Create<TF_FaturamentoDetalheSituacao>(app);
                            struct Libera {
                                TF_FaturamentoDetalheSituacao* f;
                                ~Libera() { f->Free(); }
                            } libera{f};
                            f->Show();
                            f->SpeedButton8->Click();
                        }});
    ui::registerScreen({"TF_LoginFaturamento", {}, [](QWidget* app) { loginFaturamento(app); }});
    // "Altera Pagamento" and "Disponibilidade Caixa" of the item dialog's payment tab.
    ui::registerScreen({"TF_DetalheAcertoFormaPagamento",
                        kOrdemComAcertos + ", its first settlement in the item dialog on its first payment line",
                        [](QWidget* app) {
                            itemDoCabecalho(app, [](TF_ItemFaturamentoDetalhe& item) {
                                item.Q_FormaPagamento->First();
                                item.B_AlteraPagamento->Click();
                            });
                        }});
    ui::registerScreen(
        {"TF_DisponibilidadeCaixaDetalhe",
         kOrdemComAcertos + ", its first settlement in the item dialog (company with daily cash)", [](QWidget* app) {
             itemDoCabecalho(app, [](TF_ItemFaturamentoDetalhe& item) { item.btnDisponibilidadeCaixa->Click(); });
         }});
    // "Inclui NF PJ / NFe" of the item dialog, and the editor's "Novo Acerto"
    // on a complement note (the line editor, the note not saved ahead).
    ui::registerScreen({"TF_ItemFaturamentoDetalheNotasFiscais",
                        kOrdemComAcertos + ", its first settlement in the item dialog (with lots)",
                        [](QWidget* app) {
                            itemDoCabecalho(app, [](TF_ItemFaturamentoDetalhe& item) { item.SpeedButton17->Click(); });
                        }});
    ui::registerScreen(
        {"TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento",
         kOrdemComAcertos + ", its first settlement in the item dialog, a new complement note", [](QWidget* app) {
             itemDoCabecalho(app, [](TF_ItemFaturamentoDetalhe& item) {
                 PelaTela<TF_ItemFaturamentoDetalheNotasFiscais> nota([](TF_ItemFaturamentoDetalheNotasFiscais& e) {
                     e.nota()->FieldByName("TIPO_NOTA")->setValue("C");
                     e.cxDBRadioTipoNotaClick(e.cxDBRadioTipoNota);
                     e.F_Especie->NovoRegistro(e.Q_AcertoEspecieComplemento);
                     e.B_SairClick(e.B_Sair);
                 });
                 item.SpeedButton17->Click();
             });
         }});
}

}  // namespace billing
