#include "billing/telas_faturamento_registro.h"

#include "billing/bonuses/bonus.h"
#include "billing/documents/r_faturamento_entrada.h"
#include "billing/list/consulta_carcacas.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/list/faturamento_entrada_atalhos.h"
#include "billing/list/faturamento_pesquisa.h"
#include "framework/logins/login_faturamento.h"
#include "billing/list/telas_faturamento.h"
#include "billing/price_list/acrescimo_pauta.h"
#include "billing/price_list/calculo_detalhe_acerto_forma_pagamento.h"
#include "billing/price_list/calculo_faturamento_entrada.h"
#include "billing/price_list/r_calculo_faturamento_entrada.h"
#include "billing/real_settlement/faturamento_detalhe_situacao.h"
#include "billing/real_settlement/r_faturamento_entrada_situacao.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/fiscal_notes/item_faturamento_detalhe_notas_fiscais.h"
#include "billing/settlement/item_faturamento_detalhe.h"
#include "purchase/cf_ordem_compra_pesquisa.h"

#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/dbcontrols.h>
#include <ui/screens.h>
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

// The header (shown without a modal loop) on the order `escolhe` moves the
// list to, its first settlement current; `acao` runs on it.
void noCabecalho(QWidget* app, const std::function<void(Lista&)>& escolhe,
                 const std::function<void(TF_FaturamentoDetalhe&)>& acao) {
    Lista lista(app);
    escolhe(lista);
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
    acao(*cabecalho);
}

// The header on the first order with settlements, its first settlement
// opened in the item dialog by "Altera Acerto"; with an `aba`, the dialog is
// passed through and `aba` opens the screen on it.
void itemDoCabecalho(QWidget* app, const std::function<void(TF_ItemFaturamentoDetalhe&)>& aba = {}) {
    noCabecalho(
        app, [](Lista& lista) { lista.primeiraComAcertos(); },
        [&](TF_FaturamentoDetalhe& cabecalho) {
            std::optional<PelaAbaDoItem> passa;
            if (aba) passa.emplace(aba);
            cabecalho.SpeedButton5->Click();
        });
}

// The recalculation on the price list of the item dialog's current lot,
// shown without a modal loop, for the screens it opens.
void peloCalculo(QWidget* app, const std::function<void(TF_CalculoFaturamentoEntrada&)>& abre) {
    itemDoCabecalho(app, [abre](TF_ItemFaturamentoDetalhe& item) {
        auto* c = F_CalculoFaturamentoEntrada = TForm::Create<TF_CalculoFaturamentoEntrada>(&item);
        struct Libera {
            TF_CalculoFaturamentoEntrada* f;
            ~Libera() {
                if (F_CalculoFaturamentoEntrada == f) F_CalculoFaturamentoEntrada = nullptr;
                f->Hide();
                f->Free();
            }
        } libera{c};
        c->lote = item.Q_LotesAbatidos->FieldByName("ID_LOTE_ABATE")->AsFloat();
        c->Show();
        abre(*c);
    });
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
    // "&Detalhes" of the header: the order in the purchase-order detail.
    ui::registerScreen({"TF_OrdemCompraDetalhe", kOrdemComAcertos + ", the settlement header", [](QWidget* app) {
                            noCabecalho(
                                app, [](Lista& lista) { lista.primeiraComAcertos(); },
                                [](TF_FaturamentoDetalhe& cabecalho) { cabecalho.B_Grava->Click(); });
                        }});
    // "&Parâmetros" of the header on the first order whose settlement has purchase advances.
    ui::registerScreen(
        {"TF_FaturamentoDetalheDesconto",
         "the billing list on its first order with settlements and purchase advances, the settlement header on its "
         "first settlement",
         [](QWidget* app) {
             noCabecalho(
                 app,
                 [](Lista& lista) {
                     // Advances are paid before the slaughter: the list from a week back.
                     lista->F_FaturamentoPesquisa->AdrockDateTimeEdit1->setDate(hostdb::clock::today().addDays(-7));
                     lista->F_FaturamentoPesquisa->SpeedButton1Click(nullptr);
                     lista.primeiraOrdem("with settlements and purchase advances", [&] {
                         auto q = routines::consulta(
                             {"SELECT COUNT(*) N FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A",
                              " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND EXISTS (SELECT 1 FROM",
                              " KARVO_PEC.ACERTO C WHERE C.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)"});
                         q->ParamByName("ID_ORDEM_COMPRA_GADO")
                             ->setValue(lista->MainTable->FieldByName(kNumeroOrdem)->Value());
                         q->Open();
                         return q->FieldByName("N")->AsInteger() > 0 && lista->B_Altera->isEnabled();
                     });
                 },
                 [](TF_FaturamentoDetalhe& cabecalho) { cabecalho.AlteraAcerto->Click(); });
         }});
    // "&Recalcular Acerto sobre a Pauta" of the shortcuts over the item dialog
    // (without the settlement login), and the screens it opens.
    const QString kCalculo = kOrdemComAcertos +
                             ", its first settlement in the item dialog, recalculated on the price list";
    ui::registerScreen({"TF_CalculoFaturamentoEntrada", kCalculo, [](QWidget* app) {
                            itemDoCabecalho(app, [](TF_ItemFaturamentoDetalhe& item) {
                                billing::telas().CalculoFaturamentoEntrada(&item);
                            });
                        }});
    ui::registerScreen({"TF_AcrescimoPauta", kCalculo + ": \"Insere Acréscimo para a Pauta\"", [](QWidget* app) {
                            peloCalculo(app,
                                        [](TF_CalculoFaturamentoEntrada& c) { c.SpeedButton6Click(c.SpeedButton6); });
                        }});
    ui::registerScreen({"TF_AcrescimoPautaDetalhe",
                        kCalculo + ": \"Insere Acréscimo para a Pauta\", \"&Altera\" on today's first addition",
                        [](QWidget* app) {
                            peloCalculo(app, [](TF_CalculoFaturamentoEntrada& c) {
                                auto* lista = TForm::Create<TF_AcrescimoPauta>(&c);
                                struct Libera {
                                    TForm* f;
                                    ~Libera() {
                                        f->Hide();
                                        f->Free();
                                    }
                                } libera{lista};
                                lista->Show();
                                lista->B_AlteraClick(lista->B_Altera);
                            });
                        }});
    ui::registerScreen(
        {"TF_CalculoDetalheAcertoFormaPagamento", kCalculo + ": a new line paid outside the note",
         [](QWidget* app) { peloCalculo(app, [](TF_CalculoFaturamentoEntrada& c) { c.NovaLinha(); }); }});
    ui::registerScreen(
        {"TF_RCalculoFaturamentoEntrada", kCalculo + ": \"Imprimir Nota Promissória\"", [](QWidget* app) {
             peloCalculo(app, [](TF_CalculoFaturamentoEntrada& c) {
                 auto* r = TForm::Create<TF_RCalculoFaturamentoEntrada>(&c);
                 struct Libera {
                     TForm* f;
                     ~Libera() { f->Free(); }
                 } libera{r};
                 r->IdAcerto = c.idAcerto();
                 r->Empresa = c.empresa();
                 r->ShowModal();
             });
         }});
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
                        kOrdemComAcertos + ", its first settlement in the item dialog (with lots)", [](QWidget* app) {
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
    // "Documentos Financeiros" of the header, on the first settlement whose
    // payment lines carry payable titles.
    ui::registerScreen(
        {"TF_RFaturamentoEntrada", "the settlement header on the first settlement with titled payment lines",
         [](QWidget* app) {
             const char* const kTitulados =
                 " FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P WHERE P.SITUACAO_PAGAMENTO = 'C'"
                 "  AND P.SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND P.ID_ACERTO = ";
             noCabecalho(
                 app,
                 [kTitulados](Lista& lista) {
                     lista.primeiraOrdem("with a settlement of titled payment lines", [&] {
                         auto q = routines::consulta(
                             {"SELECT COUNT(*) N FROM KARVO_PEC.ACERTO A",
                              " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND EXISTS (SELECT 1" +
                                  QString::fromUtf8(kTitulados) + "A.ID_ACERTO)"});
                         q->ParamByName("ID_ORDEM_COMPRA_GADO")
                             ->setValue(lista->MainTable->FieldByName(kNumeroOrdem)->Value());
                         q->Open();
                         return q->FieldByName("N")->AsInteger() > 0 && lista->B_Altera->isEnabled();
                     });
                 },
                 [kTitulados](TF_FaturamentoDetalhe& cabecalho) {
                     TQuery* a = cabecalho.Q_Acerto;
                     for (a->First(); !a->Eof(); a->Next()) {
                         auto q = routines::consulta({"SELECT COUNT(*) N" + QString::fromUtf8(kTitulados) + ":ID"});
                         q->ParamByName("ID")->setValue(a->FieldByName("ID_ACERTO")->Value());
                         q->Open();
                         if (q->FieldByName("N")->AsInteger() > 0) break;
                     }
                     cabecalho.HabilitaBotoes();
                     cabecalho.SpeedButton8->Click();
                 });
         }});
    // "&Bônus" of the header (every order's bonuses of the company), and
    // "&Altera" of that list on the first bonus.
    ui::registerScreen({"TF_Bonus", "the bonuses of every order of the company", [](QWidget* app) {
                            auto* f = TForm::Create<TF_Bonus>(app);
                            struct Libera {
                                TForm* f;
                                ~Libera() { f->Free(); }
                            } libera{f};
                            f->ShowModal();
                        }});
    ui::registerScreen(
        {"TF_BonusDetalhe", "the bonuses of every order of the company, \"&Altera\" on the first", [](QWidget* app) {
             auto* f = TForm::Create<TF_Bonus>(app);
             struct Libera {
                 TForm* f;
                 ~Libera() {
                     f->Hide();
                     f->Free();
                 }
             } libera{f};
             f->Show();
             f->B_AlteraClick(f->B_Altera);
         }});
}

}  // namespace billing
