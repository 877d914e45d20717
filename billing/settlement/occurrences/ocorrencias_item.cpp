// The occurrences of the item dialog's current note: typed in the grid,
// written as soon as a row is posted, deleted one by one.
#include "billing/settlement/item_faturamento_detalhe.h"

#include "billing/list/componentes.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/campos_acerto.h"
#include "billing/posting/lancamento_acerto.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/occurrences/ocorrencia_catalogo.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {

double num(const QVariant& v) { return billing::numero(v); }

// A missing field counts as 0 here, while texto() goes through FieldByName and is meant for
// columns the query must have.
double campo(TDataSet* d, const char* nome) {
    TField* f = d->FindField(QString::fromUtf8(nome));
    return f ? num(f->Value()) : 0.0;
}

bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

QString texto(TDataSet* d, const char* nome) { return d->FieldByName(QString::fromUtf8(nome))->AsString().trimmed(); }

}  // namespace

// Reads the grid again for the settlement and note current at this moment. The parameters take
// effect at opening, so a change of note shows only after another call.
void TF_ItemFaturamentoDetalhe::ReabreOcorrencias() {
    Q_OcorrenciaAcerto->Close();
    Q_OcorrenciaAcerto->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_OcorrenciaAcerto->ParamByName("ID_ACERTO_NOTA_FISCAL")->setValue(notaAtual());
    Q_OcorrenciaAcerto->Open();
}

// Runs at each opening, so the formats and the OnChange handler land on the fields of that
// opening. The 1 in the mask keeps the slashes in the stored text.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterOpen(TDataSet* DataSet) {
    if (TField* f = DataSet->FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    if (TField* f = DataSet->FindField("DATA")) f->setEditMask("!99/99/9999;1;_");
    // Leaving a typed code fills its description and type.
    if (TField* f = DataSet->FindField("CODIGO_OCORRENCIA"))
        f->OnChange = [this](TField* codigo) {
            if (!editando(Q_OcorrenciaAcerto) || codigo->AsString().trimmed().isEmpty()) return;
            QVariant descricao, tipo, descricaoTipo;
            if (!billing::CatalogoOcorrencia(acerto()->session(), codigo->Value(), descricao, tipo, descricaoTipo)) {
                // An unknown code is only reported: it stays in the cell, and
                // Q_OcorrenciaAcertoBeforePost refuses the row until the code is found.
                billing::aviso(QString::fromUtf8("Código da Ocorrência não cadastrado!"));
                return;
            }
            Q_OcorrenciaAcerto->FieldByName("DESCRICAO")->setValue(descricao);
            Q_OcorrenciaAcerto->FieldByName("TIPO")->setValue(tipo);
            Q_OcorrenciaAcerto->FieldByName("DESCRICAO_TIPO")->setValue(descricaoTipo);
        };
}

// The guards come before Insert because Q_OcorrenciaAcertoAfterInsert copies the settlement and
// note ids into the new row. Abort() leaves through an exception, so nothing after a failed guard
// runs.
void TF_ItemFaturamentoDetalhe::SpeedButton7Click(QObject*) {
    if (!SpeedButton7->isEnabled()) return;
    if (AcertoEncerrado()) Abort();
    if (tituloBaixado()) Abort();
    AtivaQuery();
    if (!temLotes()) {
        billing::aviso(QString::fromUtf8("Operação não Permitida!\nPara Prosseguir Inclua os Lotes neste Acerto."));
        Abort();
    }
    if (num(idAcerto()) == 0 || inserindo()) {
        MessageDlg(QString::fromUtf8("Necessário informar o acerto antes de informar a ocorrência da nota fiscal do "
                                     "produtor !"),
                   mtError, mbOK);
        Abort();
    }
    if (!Q_AcertoNotaFiscal->Active() || Q_AcertoNotaFiscal->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Necessário informar a nota fiscal do produtor antes de informar a ocorrência !"),
                   mtError, mbOK);
        Abort();
    }
    if (!Q_OcorrenciaAcerto->Active()) ReabreOcorrencias();
    Q_OcorrenciaAcerto->Insert();
    DBGrid_Ocorrencias->setFocus();
    DBGrid_Ocorrencias->setSelectedIndex(0);
}

// The id is drawn here and not at the post, because the balance query in
// Q_OcorrenciaAcertoBeforePost filters with <> :ID; against a null id that test holds for no row
// and the balance would come out as 0. Origin "M" later lets SpeedButton10Click delete the row.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_OCORRENCIA_ACERTO")->setValue(ProximaSequencia("Karvo_Pec.Sq_ocorrencia_acerto"));
    DataSet->FieldByName("ID_ACERTO")->setValue(idAcerto());
    DataSet->FieldByName("ID_ACERTO_NOTA_FISCAL")->setValue(notaAtual());
    DataSet->FieldByName("ORIGEM")->setValue("M");
}

// Works only while a row is being edited with the code column selected. A null answer from the
// search leaves the row as it was.
void TF_ItemFaturamentoDetalhe::PesquisaOcorrencia() {
    if (!editando(Q_OcorrenciaAcerto)) return;
    TField* f = DBGrid_Ocorrencias->SelectedField();
    if (!f || f->FieldName().compare("CODIGO_OCORRENCIA", Qt::CaseInsensitive) != 0) return;
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*3331*/ CODIGO_OCORRENCIA \"Código\", DESCRICAO \"Ocorrência\" "
                          "FROM KARVO_PEC.OCORRENCIA"),
        1, 1, 1);
    if (codigo.isNull()) return;
    Q_OcorrenciaAcerto->FieldByName("CODIGO_OCORRENCIA")->setValue(codigo);
    DBGrid_Ocorrencias->setSelectedIndex(4);
}

// Checks and completes a row; apart from the empty row, which is cancelled, a refusal stops the
// post through Abort() and leaves the row in edit. An untouched date cell can hold blanks and
// slashes, so the slashes are removed before the test for emptiness.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoBeforePost(TDataSet* DataSet) {
    // 1. A row left empty goes away without a word.
    if (texto(DataSet, "DATA").remove('/').trimmed().isEmpty() && texto(DataSet, "CODIGO_OCORRENCIA").isEmpty() &&
        texto(DataSet, "OBSERVACAO").isEmpty()) {
        DataSet->Cancel();
        Abort();
    }
    // 2. Date, code and observation.
    if (DataSet->FieldByName("DATA")->IsNull()) {
        billing::aviso(QString::fromUtf8("Data da Ocorrência não informada!"));
        Abort();
    }
    if (texto(DataSet, "CODIGO_OCORRENCIA").isEmpty()) {
        billing::aviso(QString::fromUtf8("Código da Ocorrência não informado!"));
        Abort();
    }
    if (texto(DataSet, "OBSERVACAO").isEmpty()) {
        billing::aviso(QString::fromUtf8("Observação da Ocorrência não informada!"));
        Abort();
    }
    // 3. The catalogue.
    hostdb::Session& s = acerto()->session();
    // Looked up again because a code refused in OnChange stays in the row; tipo also gives the
    // sign of the value below.
    QVariant descricao, tipo, descricaoTipo;
    if (!billing::CatalogoOcorrencia(s, DataSet->FieldByName("CODIGO_OCORRENCIA")->Value(), descricao, tipo,
                                     descricaoTipo)) {
        billing::aviso(QString::fromUtf8("Código da Ocorrência não cadastrado!"));
        Abort();
    }
    DataSet->FieldByName("DESCRICAO")->setValue(descricao);
    DataSet->FieldByName("TIPO")->setValue(tipo);
    DataSet->FieldByName("DESCRICAO_TIPO")->setValue(descricaoTipo);
    // 4-6. The note's value less the balance of its occurrences stays above zero.
    const double O = num(
        s.scalar("SELECT /*3331*/ NVL(SUM(DECODE(C.TIPO, 'C', O.VALOR, 'D', -O.VALOR, 0)), 0)\n"
                 "  FROM KARVO_PEC.OCORRENCIA_ACERTO O, KARVO_PEC.OCORRENCIA C\n"
                 " WHERE O.ID_ACERTO_NOTA_FISCAL = :NOTA AND O.ID_OCORRENCIA_ACERTO <> :ID\n"
                 "   AND C.CODIGO_OCORRENCIA = O.CODIGO_OCORRENCIA",
                 {{"NOTA", DataSet->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value()},
                  {"ID", DataSet->FieldByName("ID_OCORRENCIA_ACERTO")->Value()}}));
    // O is the balance of the note's other occurrences, credits plus and debits minus. The row
    // being posted is left out by its id, or an edited row would count twice, with its stored
    // value and with the new one.
    const double valor = campo(DataSet, "VALOR");
    const double B = tipo.toString() != "D" ? O + valor : O - valor;
    const double nota = Q_AcertoNotaFiscal->Active() && !Q_AcertoNotaFiscal->IsEmpty()
                            ? campo(Q_AcertoNotaFiscal, "VALOR")
                            : 0;
    // Zero is still accepted. With a note of 100, other occurrences at +20 and a new debit of 120,
    // B is -100 and B + nota is 0, so the row passes; a debit of 130 gives -110 and -10 and is
    // refused.
    if (B < 0 && B + nota < 0) {
        billing::aviso(campo(acerto(), "ACERTO_PESSOA_JURIDICA") != 0
                           ? QString::fromUtf8("O Valor da Nota menos a Soma (Créditos menos Débitos) das Ocorrências "
                                               "não pode ser menor que zero!")
                           : QString::fromUtf8("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das "
                                               "Ocorrências não pode ser menor que zero!"));
        Abort();
    }
}

// Writes the posted row to the database at once. situacao_acerto is emptied before the write and
// gets its old value back only if the write fails.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterPost(TDataSet*) {
    billing::CamposAcerto& c = campos();
    const QString situacao = c.situacao_acerto;
    c.situacao_acerto.clear();
    try {
        Q_OcorrenciaAcerto->ApplyUpdates();
        Q_OcorrenciaAcerto->CommitUpdates();
    } catch (...) {
        // The row that could not be written leaves the grid.
        Q_OcorrenciaAcerto->CancelUpdates();
        c.situacao_acerto = situacao;
        throw;
    }
    ReabreFormasPagamento(QVariant());
    if (cab_.tela) cab_.tela->AtivaQueryAcerto();
    if (!editando(acerto())) acerto()->Edit();
}

// Runs inside Delete(), so after a click on SpeedButton10 its Abort() lands in that method's catch
// block, which rolls the transaction back.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoBeforeDelete(TDataSet* DataSet) {
    if (num(RetornaConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 && !DataSet->FieldByName("ID_RETENCAO_IVA")->IsNull()) {
        billing::aviso(
            QString::fromUtf8("Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo "
                              "Cálculo de Retenção IVA!"));
        Abort();
    }
}

void TF_ItemFaturamentoDetalhe::SpeedButton10Click(QObject*) {
    if (!SpeedButton10->isEnabled()) return;
    if (AcertoEncerrado()) Abort();
    if (tituloBaixado()) Abort();
    if (ExisteDevolucao(num(idAcerto()))) Abort();
    if (!Q_OcorrenciaAcerto->Active() || Q_OcorrenciaAcerto->IsEmpty()) return;
    // An unfinished edit is dropped first, so ORIGEM is not read from a half-typed row.
    if (editando(Q_OcorrenciaAcerto)) Q_OcorrenciaAcerto->Cancel();
    const QString origem = Q_OcorrenciaAcerto->FieldByName("ORIGEM")->AsString();
    if (origem == "A") {
        billing::aviso(
            QString::fromUtf8("Ocorrência de cálculo de TFSA automático deve ser excluído através do "
                              "\"Desfazer TFSA\"?"));
        return;
    }
    // Other origins are left alone without a message; only "M" goes on to the question.
    if (origem != "M") return;
    if (Application.MessageBox(QString::fromUtf8("Confirma a exclusão desta Ocorrência?"), QString::fromUtf8("Atenção"),
                               MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    billing::CamposAcerto& c = campos();
    const QString situacao = c.situacao_acerto;
    hostdb::Session& s = acerto()->session();
    TDatabase* db = acerto()->Database();
    const double nota = Q_AcertoNotaFiscal->Active() && !Q_AcertoNotaFiscal->IsEmpty()
                            ? campo(Q_AcertoNotaFiscal, "SEQUENCIAL_NOTA_ENTRADA")
                            : 0;
    // The titles, their lines and the occurrence go together or not at all.
    if (db && !db->InTransaction()) db->StartTransaction();
    try {
        // The note's titles go only along with its last occurrence: with two rows in the grid
        // RecordCount() is 2 and they are not touched. If ExcluiTitulosNota refuses, Abort() jumps
        // to the catch block and the occurrence stays.
        if (Q_OcorrenciaAcerto->RecordCount() == 1 && nota > 0 && NotaPossuiTitulos(nota) && !ExcluiTitulosNota(nota))
            Abort();
        Q_OcorrenciaAcerto->Delete();
        c.situacao_acerto.clear();
        Q_OcorrenciaAcerto->ApplyUpdates();
        if (db && db->InTransaction()) db->Commit();
        // The cache is cleared only after the database commit; until then CancelUpdates can still
        // bring the deleted row back.
        Q_OcorrenciaAcerto->CommitUpdates();
    } catch (...) {
        if (db && db->InTransaction()) db->Rollback();
        (void)s;
        c.situacao_acerto = situacao;
        // The row stays; a database failure reaches the error form.
        Q_OcorrenciaAcerto->CancelUpdates();
        ReabreOcorrencias();
        throw;
    }
    ReabreOcorrencias();
    ReabreFormasPagamento(QVariant());
    if (cab_.tela) cab_.tela->AtivaQueryAcerto();
    if (!editando(acerto())) acerto()->Edit();
}
