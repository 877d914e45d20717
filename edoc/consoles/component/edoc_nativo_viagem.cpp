// The component console's shipment and trip tabs: moving to a shipment finds
// its trip's CT-e, the page change re-arranges the buttons and modes, the
// CT-e's billing undone, the CT-e observations and the grids' ticks.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/aba_mdfe.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/fiscal_lookups.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {

bool comLinhas(TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

void reabreParametros(TF_eDoc_Nativo& f) {
    f.Q_Parametros->Close();
    TQuery* atual = f.datasetAtual();
    f.Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))
        ->setValue(comLinhas(atual) ? atual->FieldByName(QStringLiteral("codigo_empresa"))->Value() : QVariant());
    f.Q_Parametros->Open();
}

void mostra(std::initializer_list<QWidget*> visiveis, std::initializer_list<QWidget*> ocultos) {
    for (QWidget* w : visiveis) w->setVisible(true);
    for (QWidget* w : ocultos) w->setVisible(false);
}

// The ticked rows of a grid into selection key 1, in the grid's order.
void marcadosNaChave1(TDBGrid* grade) {
    for (int r = 0; r < grade->RowCount(); ++r)
        if (grade->RowValue(r, QStringLiteral("SEL")).toString() == QLatin1String("1"))
            InsereClausulaIn(1, grade->RowValue(r, QStringLiteral("ID_CTE")).toString().toDouble());
}

}  // namespace

void TF_eDoc_Nativo::selecionarCTeAvulso() { marcadosNaChave1(cxGridDBTCTeAvulso); }
void TF_eDoc_Nativo::selecionarCTeViagem() { marcadosNaChave1(cxGridDBTViagem); }

void TF_eDoc_Nativo::Q_ViagemAfterOpen(TDataSet* d) {
    for (const char* c : {"valor_total_carga", "valor_prestacao_servico_total"})
        if (TField* f = d->FindField(QLatin1String(c))) f->setDisplayFormat(QStringLiteral("#,0.00"));
}

void TF_eDoc_Nativo::Q_VerificaControleBeforeOpen(TDataSet*) {
    Q_VerificaControle->ParamByName(QStringLiteral("P_NOTA_SAIDA"))
        ->setValue(comLinhas(Q_Romaneio) ? Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value()
                                         : QVariant());
}

// ---------------------------------------------------------------- shipment and trip

void TF_eDoc_Nativo::Q_RomaneioAfterScroll(TDataSet*) {
    TField* f = Q_Romaneio->FindField(QStringLiteral("sequencial_romaneio"));
    if (!f || Q_Romaneio->IsEmpty()) return;
    const double romaneio = f->AsFloat();
    if (romaneio == v_sequencial_romaneio_selecionado) return;
    v_sequencial_romaneio_selecionado = romaneio;
    localizarViagemRomaneio(romaneio);
    if (ganchos.verificarMDFeViagem) ganchos.verificarMDFeViagem(romaneio, 0);
}

void TF_eDoc_Nativo::localizarViagemRomaneio(double sequencial_romaneio) {
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->ParamByName(QStringLiteral("sequencial_romaneio"))->setValue(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe->Open();
    if (Q_VerificaFat_NFe_CTe->IsEmpty()) return;
    v_id_viagem_romaneio = Q_VerificaFat_NFe_CTe->FieldByName(QStringLiteral("id_cte_viagem"))->AsFloat();
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc_Nativo::habilitaEdoc_Nfe_Cte(double sequencial_romaneio) {
    // From now on the trip list is the shipment's CT-e.
    Q_Viagem->Close();
    Q_Viagem->SQL().setText(Q_ViagemCteNfe->SQL().Text());
    Q_Viagem->ParamByName(QStringLiteral("sequencial_romaneio"))->setValue(sequencial_romaneio);
    Q_Viagem->Open();
    if (!Q_Viagem->IsEmpty()) TabSheetViagem->setTabVisible(true);
}

void TF_eDoc_Nativo::PageControl1Change(QObject*) { ajustarAbaAtiva(); }

void TF_eDoc_Nativo::ajustarAbaAtiva() {
    TTabSheet* aba = PageControl1->ActivePage();
    if (aba == TabSheetViagem) {
        if (v_sequencial_romaneio_viagem != 0) {
            Q_Viagem->Close();
            Q_Viagem->ParamByName(QStringLiteral("sequencial_romaneio"))->setValue(v_sequencial_romaneio_viagem);
            Q_Viagem->Open();
        }
        if (!comLinhas(Q_Viagem)) return;
        mostra({btnDocumentos, btnPreview, btnExporta, btnInutiliza},
               {btnComprovante, btnTermoCompromisso, btnEncerra, BtnCertificados});
        LblDanfeDacte->setText(QStringLiteral("DACTE"));
        reabreParametros(*this);
        carregarModosCTe();
        comboModo->setItemIndex(0);
        GroupBoxMotivoContingencia->setVisible(spdCTe->ModoOperacao != dfe::TspdCTe::moNormal);
    } else if (aba == TabSheetRomaneio) {
        mostra({btnComprovante, btnDocumentos, btnTermoCompromisso, btnPreview, btnExporta, btnInutiliza},
               {btnEncerra, BtnCertificados});
        LblDanfeDacte->setText(QStringLiteral("DANFE"));
        reabreParametros(*this);
        carregarModosNFe();
        comboModo->setItemIndex(0);
        GroupBoxMotivoContingencia->setVisible(spdNFe->ModoOperacao != dfe::TspdNFe::moNormal);
    } else if (aba == TabSheetMDFe) {
        if (!Q_MDFe->SQL().Text().trimmed().isEmpty()) {
            Q_MDFe->Close();
            Q_MDFe->Open();
        }
        mostra({btnEncerra, btnExporta}, {abaMDFe_->btnInserirCondutor, btnComprovante, btnDocumentos,
                                          btnTermoCompromisso, btnPreview, btnInutiliza, BtnCertificados});
        LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
        if (!comLinhas(Q_MDFe)) return;
        reabreParametros(*this);
        carregarMotivosContingencia(Q_Parametros->FieldByName(QStringLiteral("edoc_motivos_contingencia"))->AsString());
        if (ganchos.carregarModosMDFe) ganchos.carregarModosMDFe();
        comboModo->setItemIndex(0);
        GroupBoxMotivoContingencia->setVisible(spdMDFe->ModoOperacao != dfe::moNormal);
    }
}

// ---------------------------------------------------------------- undo billing

void TF_eDoc_Nativo::desfaturarCTe(double id_viagem, double id_cte) {
    const bool romaneio = comLinhas(Q_VerificaFat_NFe_CTe);
    auto q = routines::consulta({"BEGIN",
                                 romaneio ? "  karvo_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte); "
                                          : "  karvo_fis.pkg_cte.DESFATURAR_CTE(:p_id_viagem, :p_id_cte); ",
                                 "  COMMIT;", "END;"});
    if (!romaneio) q->ParamByName(QStringLiteral("p_id_viagem"))->setAsInteger(qint64(id_viagem));
    q->ParamByName(QStringLiteral("p_id_cte"))->setAsInteger(qint64(id_cte));
    q->ExecSQL();
}

void TF_eDoc_Nativo::btnDesfazerFaturamentoCTeClick(QObject*) {
    PermiteFaturarCTe();
    TQuery* selecao = selecionarCTe();
    if (ganchos.verificarSelecaoFaturamentoCTe) ganchos.verificarSelecaoFaturamentoCTe(selecao);
    if (MessageDlg(QString::fromUtf8("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    habilitarBotoes(false, false);
    TQuery* atual = datasetAtual();
    const double viagem = comLinhas(Q_Viagem) ? Q_Viagem->FieldByName(QStringLiteral("id_cte_viagem"))->AsFloat() : 0;
    std::vector<double> ctes;
    if (comLinhas(atual))
        for (atual->First(); !atual->Eof(); atual->Next())
            if (atual->FieldByName(QStringLiteral("sel"))->AsInteger() == 1)
                ctes.push_back(atual->FieldByName(QStringLiteral("id_cte"))->AsFloat());
    try {
        for (double id : ctes) desfaturarCTe(viagem, id);
    } catch (...) {
        habilitarBotoes(true, false);
        remarcarSelecaoCTe(selecao);
        throw;
    }
    MessageDlg(QString::fromUtf8("Processamento Concluído!"), mtInformation, mbOK);
    remarcarSelecaoCTe(selecao);
    habilitarBotoes(true, false);
}

// ---------------------------------------------------------------- observations

bool TF_eDoc_Nativo::verificarSelecaoObservacaoCTe(TQuery* selecao) {
    int total = 0, foraDeDigitacao = 0;
    if (selecao && selecao->Active())
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            ++total;
            if (selecao->FieldByName(QStringLiteral("Situacao"))->AsString() != QLatin1String("D")) ++foraDeDigitacao;
        }
    if (total == 0) {
        MessageDlg(QStringLiteral("Selecione um conhecimento para prosseguir!"), mtWarning, mbOK);
        return false;
    }
    if (foraDeDigitacao > 0) {
        MessageDlg(QString::fromUtf8("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"),
                   mtWarning, mbOK);
        return false;
    }
    return true;
}

void TF_eDoc_Nativo::btnObservacoesViagemClick(QObject*) {
    TQuery* selecao = selecionarCTe();
    if (!verificarSelecaoObservacaoCTe(selecao)) return;
    selecao->First();
    reabreObservacoes("id_cte", selecao->FieldByName(QStringLiteral("id_cte"))->Value());
    if (ganchos.abrirObservacoes)
        ganchos.abrirObservacoes(selecao->FieldByName(QStringLiteral("situacao"))->AsString(),
                                 Q_Observacoes->IsEmpty() ? QString()
                                                          : Q_Observacoes->FieldByName(QStringLiteral("TIPO"))->AsString());
}
