/*
 * Registers the receivable screens so that each can be opened on its own, with a function that
 * prepares demo data before showing it. Several openers look up a title's key by its number, open
 * a list form's query on that one title and then drive the list, its detail or a dialog as a
 * user's click would. The titles, accounts and orders they name must exist in the demo database,
 * and some openers change it: the returns run commits a transaction and the slip run generates a
 * slip.
 */
#include "receivables/telas_contas_receber_registro.h"

#include "receivables/comments/acompanhamento_titulo_receber.h"
#include "receivables/instructions/titulo_receber_novo_detalhe_instrucao.h"
#include "receivables/instructions_batch/instrucao_titulo.h"
#include "receivables/returns/aprovacao_titulo_pagar_detalhe.h"
#include "receivables/settlement/telas_liquidacao.h"
#include "receivables/slips/mensagem_nosso_numero.h"
#include "receivables/slips/titulo_receber_inconsistencias.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto_complementar.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"
#include "receivables/slips_engine/rel_divergencia_homologacao.h"
#include "receivables/slips_print/telas_impressao_boletos_registro.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/screens.h>

#include <functional>
#include <stdexcept>

namespace receivables {

namespace {

// The key of a demo title by its number.
QVariant chaveDemo(const char* numero) {
    // Returns the key from the first row with this title number. An unknown number throws with the
    // number in the message, so the caller stops there instead of going on without a key.
    auto q = routines::consulta({"SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER",
                                 QStringLiteral(" WHERE NUMERO_TITULO = '%1'").arg(QLatin1String(numero))});
    q->Open();
    if (q->Eof()) throw std::runtime_error(std::string("the demo has no title ") + numero);
    return q->Fields(0)->Value();
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_Titulo_Receber_Novo", {}, [](QWidget* app) { ui::showModal(app, &F_Titulo_Receber_Novo); }});
    ui::registerScreen({"TF_Titulo_Receber_Novo_Detalhe", QStringLiteral("\"&Altera\" of receivable title MN-6606"),
                        [](QWidget* app) {
                            auto q = routines::consulta({"SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER",
                                                         " WHERE NUMERO_TITULO = 'MN-6606'"});
                            q->Open();
                            if (q->Eof()) throw std::runtime_error("the demo has no title MN-6606");
                            TF_Titulo_Receber_Novo lista(app);
                            // The list form is not shown here; it lives until the opener returns
                            // and holds the one title whose key fills CHAVE. The query is opened
                            // before the click so that B_Altera has a current title to work on.
                            lista.Q_Titulo_Receber->ParamByName("CHAVE")->setValue(q->Fields(0)->Value());
                            lista.Q_Titulo_Receber->Open();
                            lista.B_Altera->Click();
                        }});
    ui::registerScreen({"TF_Titulo_Receber_Novo_Detalhe_Instrucao",
                        QStringLiteral("\"Adiciona\" on the instructions of receivable title IN-8006"),
                        [](QWidget* app) {
                            TF_Titulo_Receber_Novo lista(app);
                            lista.Q_Titulo_Receber->ParamByName("CHAVE")->setValue(chaveDemo("IN-8006"));
                            lista.Q_Titulo_Receber->Open();
                            TF_Titulo_Receber_Novo_Detalhe* d = lista.Detalhe;
                            // The detail works on the dataset MainTable points to, so it gets the
                            // list's open query before its instructions are opened. The add
                            // handler is then called directly with its button as sender, as a
                            // click would do.
                            d->MainTable = lista.Q_Titulo_Receber;
                            d->AbreInstrucoes();
                            d->b_add_instrucaoClick(d->b_add_instrucao);
                        }});
    ui::registerScreen({"TF_AprovacaoTituloPagarDetalhe",
                        QStringLiteral("the return of order 8001 and its title DV-8007"), [](QWidget* app) {
                            TF_AprovacaoTituloPagarDetalhe f(app);
                            // All three values are set before ShowModal, which returns only when
                            // the form closes. The order number is fixed, while the title's key is
                            // looked up by its number.
                            f.titulo_historico = true;
                            f.sequencial_titulo_receber = chaveDemo("DV-8007");
                            f.sequencial_pedido = 8001;
                            f.ShowModal();
                        }});
    ui::registerScreen({"TF_MensagemNossoNumero", QStringLiteral("the range check of the demo account near its end"),
                        [](QWidget*) {
                            // Finds the accounts with FLAG_MENSAGEM = 1, each with the bank code
                            // of its agency. The order by key makes the choice repeatable: the
                            // account with the lowest key is taken, however many qualify.
                            auto q = routines::consulta(
                                {"SELECT AG.CODIGO_BANCO, CC.SEQUENCIAL_CONTA_CORRENTE",
                                 "  FROM KARVO_FIN.CONTA_CORRENTE CC, KARVO_FIN.AGENCIA AG",
                                 " WHERE AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA AND CC.FLAG_MENSAGEM = 1",
                                 " ORDER BY CC.SEQUENCIAL_CONTA_CORRENTE"});
                            q->Open();
                            if (q->Eof()) throw std::runtime_error("the demo has no account that warns of its range");
                            AcabouFaixaNN(q->FieldByName("CODIGO_BANCO")->Value(),
                                          q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->Value());
                        }});
    // Instructions for many titles, and in the demo return of order 8001
    // (its title DV-8007, discounts of 500,40), integral or partial.
    ui::registerScreen({"TF_Instrucao_Titulo", {}, [](QWidget* app) { ui::showModal(app, &F_Instrucao_Titulo); }});
    // Fills the context of a return and runs the instructions inside one transaction. The two
    // openers below capture this lambda by copy, because registraTelas has returned by the time
    // they run and a reference would point to a dead local.
    const auto devolucao = [](QWidget* app, bool integral) {
        lote::ContextoDevolucao d;
        d.sequencialPedido = 8001;
        d.idDevolucao = 8001;
        d.tipo = 0;
        d.integral = integral;
        // The three totals get the same amount, so the demo has no difference between them.
        d.totalDesconto = d.totalDesconto2 = d.totalGeral = 500.40;
        auto p = routines::consulta({"SELECT CODIGO_INSTRUCAO_INTEGRAL FROM KARVO_FIN.PARAMETROS",
                                     " WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA"});
        p->Open();
        // Without a parameters row for the current company, instrucaoIntegral keeps its initial
        // value and the run goes on.
        if (!p->Eof()) d.instrucaoIntegral = p->Fields(0)->Value();
        TDatabase* db = DataModule_Library->Database1;
        // The parameters are read before the transaction starts, so it covers just the work of
        // InstrucoesDevolucao. A normal return commits, also when the user has changed nothing.
        db->StartTransaction();
        try {
            InstrucoesDevolucao(app, d);
            db->Commit();
        } catch (...) {
            // Any exception undoes what the run wrote and then goes on to the caller, so a failed
            // run leaves no open transaction behind.
            db->Rollback();
            throw;
        }
    };
    // The two returns screens share one lambda and differ only in the integral flag: true here,
    // false in the partial one.
    ui::registerScreen({"TF_Instrucao_Titulo_Devolucao",
                        QStringLiteral("returns mode on the integral return of order 8001 (title DV-8007)"),
                        [devolucao](QWidget* app) { devolucao(app, true); }, "TF_Instrucao_Titulo"});
    ui::registerScreen({"TF_Instrucao_Titulo_Devolucao_Parcial",
                        QStringLiteral("returns mode on the partial return of order 8001 (title DV-8007)"),
                        [devolucao](QWidget* app) { devolucao(app, false); }, "TF_Instrucao_Titulo"});

    // The slip engine and the homologation divergences.
    ui::registerScreen({"TF_eDocImpressaoBoleto",
                        QString::fromUtf8("the slip of demo title BL-10401/02 generated and e-mailed; \"&Impressão\" "
                                          "then shows demo note 10401's slips"),
                        [](QWidget* app) {
                            TF_eDocImpressaoBoleto f(app);
                            f.Empresa = 1;
                            // List 10 is emptied before the title's key goes in, so keys left by
                            // an earlier run cannot join this one. It must be filled before
                            // GerarBoleto is called.
                            LimpaClausulaIn(10);
                            InsereClausulaIn(10, chaveDemo("BL-10401/02").toDouble());
                            f.Faturamento = 1;
                            f.GerarBoleto("M", "N", 0, hostdb::clock::today(), {}, true, true, false);
                            // List 9 is cleared and filled in the same way, but with the note
                            // number 10401 instead of a title key, ready for the print button of
                            // the form shown next.
                            LimpaClausulaIn(9);
                            InsereClausulaIn(9, 10401.0);
                            f.Imprimir = 0;
                            f.ShowModal();
                        }});
    ui::registerScreen({"TF_Rel_DivergenciaHomologacao",
                        QString::fromUtf8("a batch check of demo title BL-10401/02 at the homologated Itaú account"),
                        [](QWidget* app) {
                            TF_eDocImpressaoBoleto f(app);
                            // Set before GerarBoleto, like Faturamento and list 10, since that
                            // call is the whole run here.
                            f.ImpressaoBoletoPelaTelaTituloReceber = true;
                            f.Faturamento = 1;
                            LimpaClausulaIn(10);
                            InsereClausulaIn(10, chaveDemo("BL-10401/02").toDouble());
                            f.GerarBoleto("M", "I", 0, hostdb::clock::today(), {}, true, false, false);
                        },
                        "TF_Preview"});
    ui::registerScreen({"TF_Acompanhamento_Titulo_Receber",
                        QStringLiteral("\"Adiciona\" on the comments of receivable title RD-6601"),
                        [](QWidget* app) {
                            TF_Titulo_Receber_Novo lista(app);
                            lista.Q_Titulo_Receber->ParamByName("CHAVE")->setValue(chaveDemo("RD-6601"));
                            lista.Q_Titulo_Receber->Open();
                            TF_Titulo_Receber_Novo_Detalhe* d = lista.Detalhe;
                            // Same preparation as for the instructions: the detail gets the open
                            // one-title query first, then the comments are opened, and only then
                            // is the add handler called.
                            d->MainTable = lista.Q_Titulo_Receber;
                            d->AbreComentarios();
                            d->b_add_adicionaClick(d->b_add_adiciona);
                        }});
    registraTelasLiquidacao();

    // A title's slips from its detail and the list.
    auto sobreTitulo = [](QWidget* app, const char* numero, const std::function<void(TF_Titulo_Receber_Novo&)>& corpo) {
        TF_Titulo_Receber_Novo lista(app);
        lista.Q_Titulo_Receber->ParamByName("CHAVE")->setValue(chaveDemo(numero));
        lista.Q_Titulo_Receber->Open();
        lista.Detalhe->MainTable = lista.Q_Titulo_Receber;
        corpo(lista);
    };
    ui::registerScreen({"TF_Titulo_Receber_Novo_Detalhe_Boleto",
                        QString::fromUtf8("\"Atualizar\" of demo title SB-12604 (no slip yet)"), [sobreTitulo](QWidget* app) {
                            sobreTitulo(app, "SB-12604", [](TF_Titulo_Receber_Novo& lista) {
                                auto* d = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(lista.Detalhe);
                                // The dialog gets its title's key separately from the list, so
                                // both must name the same title: SB-12604 appears in the call
                                // above and again here.
                                d->setSequencialTitulo(chaveDemo("SB-12604").toDouble());
                                d->habilitaOpcaoValorDocumento(false);
                                d->ShowModal();
                                d->Free();
                            });
                        }});
    ui::registerScreen({"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar",
                        QString::fromUtf8("\"Substituir\" of demo title 123-1 (withdrawn from the bank, 123-02 taken)"),
                        [sobreTitulo](QWidget* app) {
                            sobreTitulo(app, "123-1", [](TF_Titulo_Receber_Novo& lista) {
                                auto* c = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(lista.Detalhe);
                                // The origin S and the substitute caption belong together and are
                                // set before the form is shown; a change to one needs the other.
                                c->v_origem_processo = "S";
                                c->setCaption(QString::fromUtf8("Título a Receber Detalhe - Boleto Substituto"));
                                c->ShowModal();
                                c->Free();
                            });
                        }});
    ui::registerScreen({"TF_Titulo_Receber_Inconsistencias",
                        QString::fromUtf8("the \"Gerado\" button of demo title RD-6602"), [sobreTitulo](QWidget* app) {
                            sobreTitulo(app, "RD-6602", [](TF_Titulo_Receber_Novo& lista) {
                                // Calls the handler of the grid's button directly, with the list
                                // itself as sender, on the title that sobreTitulo has just opened.
                                lista.cxEditRepository1ButtonItem1PropertiesButtonClick(&lista);
                            });
                        }});
    // The qualifier matters: a plain registraTelas() here would find this same function and call
    // itself without end.
    slips_print::registraTelas();
}

}  // namespace receivables
