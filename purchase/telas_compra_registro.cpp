/*
 * Registers the purchase screens by class name, each with a text saying what it opens on and a
 * function that opens it. Most dialogs need an order behind them, so naOrdemId builds the order
 * list and the order detail without showing them, puts them on one order and runs an action that
 * presses the button leading to the dialog. naOrdem, noLoteMorto and noLoteRomaneio choose the
 * order or lot and end in naOrdemId, while naLista prepares the list alone. The forms find each
 * other through the globals F_OrdemCompra and F_OrdemCompraDetalhe, which are set for the length
 * of the action and cleared afterwards.
 */
#include "purchase/telas_compra_registro.h"

#include "purchase/login/autentica_senha.h"
#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/advances/adiantamentos_ordem.h"
#include "purchase/orders/bank_accounts/contas_bancarias_ordem.h"
#include "purchase/orders/discounts/descontos_ordem_compra.h"
#include "purchase/orders/items/ordem_compra_itens.h"
#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/monitoring/monitoramento_ordem.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/schedule/altera_escala_abate.h"
#include "purchase/orders/schedule/previsao_escala.h"
#include "purchase/orders/search/ordem_compra_pesquisa.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/print/romaneio_ordem.h"
#include "purchase/orders/waybills/romaneio_texto.h"
#include "purchase/orders/weighings/lote_abate_quantidade_mortos.h"
#include "purchase/orders/weighings/ordem_compra_detalhe_justificativa.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <report/page.h>
#include <textprint/rdprint.h>
#include <textprint/rdprint_setup.h>
#include <ui/screens.h>

#include <QDateTime>

#include <functional>
#include <memory>

namespace purchase {

namespace {

// The order detail, prepared as the list (mode 'O') or billing ('F') opens
// it but not shown, on the first order of the company in that state; `acao`
// presses one of its buttons.
void naOrdemId(QWidget* app, int empresa, const QVariant& id, const char* situacao, QChar modo,
               const std::function<void(TF_OrdemCompraDetalhe&)>& acao);

void naOrdem(QWidget* app, int empresa, const char* situacao, QChar modo,
             const std::function<void(TF_OrdemCompraDetalhe&)>& acao) {
    // The empty id makes naOrdemId pick the order itself from company and state.
    naOrdemId(app, empresa, {}, situacao, modo, acao);
}

void naOrdemId(QWidget* app, int empresa, const QVariant& id, const char* situacao, QChar modo,
               const std::function<void(TF_OrdemCompraDetalhe&)>& acao) {
    std::unique_ptr<TF_OrdemCompra> lista(new TF_OrdemCompra(app));
    // The global is set before the list is used, so code reached through it meets this hidden
    // list.
    F_OrdemCompra = lista.get();
    // Being declared after `lista`, this clears the globals before the list is deleted, also when
    // the action throws, so neither is left pointing at a deleted form.
    struct Limpa {
        ~Limpa() {
            F_OrdemCompraDetalhe = nullptr;
            F_OrdemCompra = nullptr;
        }
    } limpa;
    // The company has to be the current one and its parameters loaded before the orders are
    // opened.
    lista->Q_Empresa->Open();
    lista->Q_Empresa->Locate("CODIGO_EMPRESA", empresa);
    lista->AbreParametros(empresa);
    TQuery* m = lista->MainTable;
    m->ParamByName("EMPRESA")->setValue(empresa);
    // These parameters get 0 and SITUACAO2 to SITUACAO6 get null; the choice of the order rests on
    // its id, the company and SITUACAO1.
    for (const char* p : {"ID_LINHA_PRODUCAO", "ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                          "ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"})
        m->ParamByName(p)->setValue(0);
    // Only an invalid QVariant falls back to the search: naOrdem with company 1 and "RE" takes the
    // lowest order id of company 1 whose SITUACAO is 'RE'. An id given by the caller is used as it
    // is, without comparing it with `situacao`.
    m->ParamByName("ID_ORDEM_COMPRA_GADO")
        ->setValue(id.isValid() ? id
                                : m->session().scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                                      "WHERE CODIGO_EMPRESA = :E AND SITUACAO = :S",
                                                      {{"E", empresa}, {"S", situacao}}));
    // The server's date at midnight serves as both start and end, so the clock of the workstation
    // plays no part.
    const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
    m->ParamByName("DATA_INICIO")->setValue(hoje);
    m->ParamByName("DATA_FIM")->setValue(hoje);
    m->ParamByName("SITUACAO1")->setValue(situacao);
    for (const char* p : {"SITUACAO2", "SITUACAO3", "SITUACAO4", "SITUACAO5", "SITUACAO6"})
        m->ParamByName(p)->setValue(QVariant());
    m->Open();
    // The mode is put on the list before the detail is built from it and its FormShow runs.
    lista->form = modo;
    // Declared last, so the detail is deleted before the list it was given as owner.
    std::unique_ptr<TF_OrdemCompraDetalhe> d(new TF_OrdemCompraDetalhe(lista.get()));
    F_OrdemCompraDetalhe = d.get();
    // The detail works on the list's own query, so both stand on the same order.
    d->MainTable = m;
    m->Edit();
    // Called by hand because the form is never shown; the pages and buttons the action uses are
    // prepared by it.
    d->FormShow(d.get());
    acao(*d);
    // Drops whatever the action left unposted in the order. If the action itself posted or
    // cancelled, the query is back in dsBrowse and there is nothing to undo.
    if (m->State() != dsBrowse) m->Cancel();
}

// The dead-weight order of company 1 with a lot in every state, on its lot
// of sequence `sequencia`.
void noLoteMorto(QWidget* app, int sequencia, const std::function<void(TF_OrdemCompraDetalhe&)>& acao) {
    hostdb::Session& s = *TDatabase::FindDatabase("Data_Base")->Handle();
    // Among several matching orders the highest id wins. The lot in SITUACAO 'C' is the one
    // condition on lots that the statement tests.
    const QVariant id = s.scalar(
        "SELECT MAX(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.CODIGO_EMPRESA = 1 "
        "AND O.PESO_MORTO = 1 AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = "
        "O.ID_ORDEM_COMPRA_GADO AND L.SITUACAO = 'C')");
    naOrdemId(app, 1, id, "AP", u'O', [&](TF_OrdemCompraDetalhe& d) {
        // The action works on the current lot, so the sequence asked for must exist in the order:
        // 5 and 2 are the ones used below.
        d.Q_LoteAbate->Locate("SEQUENCIA", sequencia);
        acao(d);
    });
}

// The list as a screen, shown hidden, on today's planner of company 1.
void naLista(QWidget* app, const std::function<void(TF_OrdemCompra&)>& acao) {
    std::unique_ptr<TF_OrdemCompra> lista(new TF_OrdemCompra(app));
    F_OrdemCompra = lista.get();
    struct Limpa {
        ~Limpa() { F_OrdemCompra = nullptr; }
    } limpa;
    // As in naOrdemId, FormShow is run directly to prepare a form that stays hidden.
    lista->FormShow(lista.get());
    acao(*lista);
}

// Called by registraTelas. Apart from the slaughter schedule, which needs an order detail, these
// screens start from the list alone.
void registraEscala() {
    ui::registerScreen({"TF_OrdemCompraPesquisa", QStringLiteral("the order list of company 1, not shown"),
                        [](QWidget* app) {
                            naLista(app, [](TF_OrdemCompra& l) {
                                l.B_Pesquisa_Principal->Click();
                                // The search window is taken from its global after the click and
                                // run modally here; when the click leaves none, the screen ends
                                // quietly.
                                if (F_OrdemCompraPesquisa) ui::showModal(F_OrdemCompraPesquisa);
                            });
                        }});
    ui::registerScreen({"TF_OrdemCompraAlteraEscalaAbate",
                        QStringLiteral("the order detail on the first pending order slaughtered today"),
                        [](QWidget* app) {
                            hostdb::Session& s = *TDatabase::FindDatabase("Data_Base")->Handle();
                            // TRUNC on both sides compares days only, so an order dated today at
                            // 14:30 matches.
                            const QVariant id = s.scalar(
                                "SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1 AND TIPO_REGISTRO = 'C' "
                                "AND SITUACAO = 'PE' AND TRUNC(DATA_ABATE) = TRUNC(SYSDATE)");
                            naOrdemId(app, 1, id, "PE", u'O', [](TF_OrdemCompraDetalhe& d) { abreEscalaAbate(d); });
                        }});
    const QString lista = QStringLiteral("the order list of company 1 on its first order of today");
    ui::registerScreen({"TF_OrdemCompraFecharPrevisaoEscala", lista, [](QWidget* app) {
                            naLista(app, [](TF_OrdemCompra& l) {
                                // The button is looked up by its object name, which must stay the
                                // same in the list; when it is not found nothing opens.
                                if (auto* b = l.findChild<TSpeedButton*>("btnFecharPrevisao")) b->Click();
                            });
                        }});
    ui::registerScreen({"TF_OrdemCompraReprogramar", lista, [](QWidget* app) {
                            naLista(app, [](TF_OrdemCompra& l) {
                                if (auto* b = l.findChild<TSpeedButton*>("btnReprogramar")) b->Click();
                            });
                        }});
}

// The weighing-waybill demo lot, slaughtered today, focused on its order.
void noLoteRomaneio(QWidget* app, const std::function<void(TF_OrdemCompraDetalhe&)>& acao) {
    hostdb::Session& s = *TDatabase::FindDatabase("Data_Base")->Handle();
    // The demo lot is recognised by how its remark begins, and the highest id is taken if several
    // match. The order is then read from that lot, so the two always belong together.
    const QVariant lote =
        s.scalar("SELECT MAX(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote com animais%'");
    const QVariant id = s.scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                 {{"L", lote}});
    naOrdemId(app, 1, id, "AP", u'O', [&](TF_OrdemCompraDetalhe& d) {
        d.Q_LoteAbate->Locate("ID_LOTE_ABATE", lote);
        // Run by hand after Locate, so that the lots page has dealt with the change of lot before
        // the action starts.
        LotesAbate::de(d)->cxGrid2DBTableView1FocusedRecordChanged();
        acao(d);
    });
}

}  // namespace

// The outer functions capture nothing, so they do not depend on this call's local strings and can
// run after it returns. Sessions, orders and forms are looked up or created inside them, when a
// screen is opened. An empty text marks a screen that needs no order prepared first.
void registraTelas() {
    ui::registerScreen({"TF_LoginOrdemCompra", {}, [](QWidget* app) { loginOrdemCompra(app); }});
    // As the billing list's menu opens it.
    ui::registerScreen({"TF_OrdemCompra", {}, [](QWidget* app) { abreOrdensCompra(app); }});
    // The e-mail password prompt, as the order's e-mail asks it.
    ui::registerScreen({"TF_AutenticaSenha", {}, [](QWidget* app) {
                            // The pointer is null on entry; its type is what tells showModal which
                            // form is wanted.
                            TF_AutenticaSenha* f = nullptr;
                            ui::showModal(app, &f);
                        }});
    const QString recebida = QStringLiteral("the order detail on the first received order of company 1");
    // "Alterar" of the items.
    ui::registerScreen({"TF_OrdemCompraItens",
                        QStringLiteral("the order detail from the list on the first pending order of company 2"),
                        [](QWidget* app) {
                            // Mode 'O' stands for the detail opened from the list, and the order
                            // is the lowest pending id of company 2.
                            naOrdem(app, 2, "PE", u'O', [](TF_OrdemCompraDetalhe& d) { d.SpeedButton11->Click(); });
                        }});
    // "Inserir Solicitação de Monitoramento" on the monitoring page.
    ui::registerScreen({"TF_OrdemCompraDetalhePrioridadeMonitoramento",
                        QStringLiteral("the order detail on the pending order 21 of company 2"),
                        [](QWidget* app) {
                            naOrdemId(app, 2, 21, "PE", u'O', [](TF_OrdemCompraDetalhe& d) {
                                // Cancelled, the request ends silently.
                                try {
                                    // Nothing opens when the detail has no monitoring part. Only
                                    // EAbort is swallowed; other errors still reach the caller.
                                    if (auto* m = purchase::MonitoramentoOrdem::de(d)) m->bNovaSolicitacao->Click();
                                } catch (const EAbort&) {
                                }
                            });
                        }});
    // "Incluir" and "Alterar" of the discount tables.
    ui::registerScreen({"TF_OrdemCompraDetalheInsereTabelaDesconto", recebida, [](QWidget* app) {
                            // Mode 'F' prepares the detail the way billing opens it, on the lowest
                            // received order of company 1.
                            naOrdem(app, 1, "RE", u'F', [](TF_OrdemCompraDetalhe& d) {
                                // Opened as the button does, whatever the demo user's discount right.
                                d.btnIncluirTabelaDesconto->setEnabled(true);
                                d.btnIncluirTabelaDesconto->Click();
                            });
                        }});
    ui::registerScreen({"TF_TabelaDescontoDetalhe", recebida, [](QWidget* app) {
                            naOrdem(app, 1, "RE", u'F', [](TF_OrdemCompraDetalhe& d) {
                                // Enabled first for the same reason as the insert button above, so
                                // that the click takes effect.
                                d.btnAlterarTabelaDesconto->setEnabled(true);
                                d.btnAlterarTabelaDesconto->Click();
                            });
                        }});
    // "Alterar" of the advances, on the demo's pending order with two advances.
    ui::registerScreen({"TF_OrdemCompraAdiantamento",
                        QStringLiteral("the order detail from the list on the pending order 3601, its first advance"),
                        [](QWidget* app) {
                            naOrdemId(app, 1, 3601, "PE", u'O', [](TF_OrdemCompraDetalhe& d) {
                                // The handler is called directly with Altera, which makes it
                                // change the current advance.
                                AdiantamentosOrdem::de(d)->SpeedButton18Click(AdiantamentosOrdem::Altera);
                            });
                        }});
    // "Inclui Conta Bancária" on the same order, its page shown whatever the company's parameter.
    ui::registerScreen({"TF_OrdemCompraContaFavorecido",
                        QStringLiteral("the order detail from the list on the pending order 3601, a new favoured account"),
                        [](QWidget* app) {
                            naOrdemId(app, 1, 3601, "PE", u'O', [](TF_OrdemCompraDetalhe& d) {
                                // The page is made visible, then its accounts are activated, and
                                // only then is a new one started; the last step relies on the two
                                // before it.
                                d.tabContaBancaria->setTabVisible(true);
                                auto* c = purchase::ContasBancariasOrdem::de(d);
                                c->AtivaContasBancarias();
                                c->btn_NovoContaBancariaClick(nullptr);
                            });
                        }});
    // The justification the closing asks for.
    ui::registerScreen({"TF_OrdemCompraJustificativaPreco", {}, [](QWidget* app) { justificativaPreco(app); }});
    // The lots page's dialogs, on the demo's dead-weight order with a lot in every state.
    const QString morto = QStringLiteral("the dead-weight order of company 1 with a lot in every state");
    ui::registerScreen({"TF_GeraPesagemCarcaca", morto + ", its lot still in the pens", [](QWidget* app) {
                            // Sequence 5 is the lot still in the pens. The button is enabled
                            // whatever state the page gave it, as for the other dialogs of this
                            // page.
                            noLoteMorto(app, 5, [](TF_OrdemCompraDetalhe& d) {
                                LotesAbate* l = LotesAbate::de(d);
                                l->SpeedButton2->setEnabled(true);
                                l->SpeedButton2->Click();
                            });
                        }});
    ui::registerScreen({"TF_ReclassificacaoPesagens", morto + ", its open lot", [](QWidget* app) {
                            // Sequence 2 is the open lot, which leaves "Encerrar Lote" available
                            // in the dialog.
                            noLoteMorto(app, 2, [](TF_OrdemCompraDetalhe& d) {
                                LotesAbate* l = LotesAbate::de(d);
                                l->SpeedButton4->setEnabled(true);
                                l->SpeedButton4->Click();
                            });
                        }});
    ui::registerScreen({"TF_LoteAbateQuantidadeMortos", morto + ", its open lot", [](QWidget* app) {
                            // The count dialog is opened on its own here, without the closing
                            // question and without the figures that btnEncerrarLoteClick fills in
                            // beforehand.
                            noLoteMorto(app, 2, [app](TF_OrdemCompraDetalhe& d) {
                                const QVariant lote = d.Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->Value();
                                auto* f = TForm::Create<TF_LoteAbateQuantidadeMortos>(app);
                                // Company 1 can be fixed because noLoteMorto takes its order from
                                // that company. The record has to be opened before AlteraRegistro
                                // works on it.
                                f->abre(lote, 1);
                                // The form is freed on both paths, and an error is passed on after
                                // that.
                                try {
                                    f->AlteraRegistro(f->Q_Lote);
                                } catch (...) {
                                    f->Free();
                                    throw;
                                }
                                f->Free();
                            });
                        }});
    // The list's search window and schedule dialogs, and the lots page's schedule.
    registraEscala();
    // The waybill button's set-up dialog, and its screen output, on the demo lot of today.
    const QString romaneio = QStringLiteral("the weighing waybill of the demo lot slaughtered today");
    ui::registerScreen({"TF_RDprintSetup", romaneio, [](QWidget* app) {
                            // Goes through the waybill button itself, while the preview below
                            // builds its pages directly.
                            noLoteRomaneio(app, [](TF_OrdemCompraDetalhe& d) { d.SpeedButton3->Click(); });
                        }});
    ui::registerScreen({"TF_RDprintPreview", romaneio + " in the default layout", [](QWidget* app) {
                            noLoteRomaneio(app, [app](TF_OrdemCompraDetalhe& d) {
                                RomaneioPesagemOrdem& r = *RomaneioPesagemOrdem::de(d);
                                const QVariant lote = d.Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->Value();
                                // The waybill's data are loaded for the current lot and its
                                // counters and company set before printing, because
                                // ImprimeRomaneioPadrao takes them from `dados`.
                                r.dados->abrePrincipal(lote, false);
                                r.dados->ultima_cabeca = 0;
                                r.dados->codigoEmpresa = 1;
                                textprint::TextPages p;
                                // The page size, 66 lines by 90 columns, is set before Abrir
                                // starts the pages that the waybill is then written into.
                                p.TamanhoQteLinhas = 66;
                                p.TamanhoQteColunas = 90;
                                p.Abrir();
                                waybills::ImprimeRomaneioPadrao(*r.dados, p);
                                TF_RDprintPreview f(app);
                                // The text pages are turned into a graphic layout and handed to
                                // the preview; this path does not go through the set-up dialog.
                                f.mostra(textprint::layoutGrafico(p, QStringLiteral("Romaneio de Pesagem")));
                            });
                        }});
    // "Imprimir Acerto" on the demo order of company 2 (statement A) in reais.
    ui::registerScreen({"TF_OrdemCompraDetalheRelAdiantamento",
                        QStringLiteral("the settlement statement of the demo order \"Acerto A em reais.\""),
                        [](QWidget* app) {
                            hostdb::Session& s = *TDatabase::FindDatabase("Data_Base")->Handle();
                            // The order is found by its exact remark, so the demo data must keep
                            // that text; the highest id wins if it occurs more than once.
                            const QVariant id = s.scalar(
                                "SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                "WHERE OBSERVACAO = 'Acerto A em reais.'");
                            naOrdemId(app, 2, id, "RE", u'O', [](TF_OrdemCompraDetalhe& d) {
                                // No lot is located here, so the lots page is brought up to date
                                // on the lot that is already current before the statement opens.
                                LotesAbate::de(d)->cxGrid2DBTableView1FocusedRecordChanged();
                                abreRelatorioAcerto(d);
                            });
                        }});
    ui::registerScreen({"TF_OrdemCompraDetalheJustificativa", {}, [](QWidget* app) {
                            TF_OrdemCompraDetalheJustificativa* f = nullptr;
                            ui::showModal(app, &f);
                        }});
}

}  // namespace purchase
