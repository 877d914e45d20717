/*
 * Edits the observations of the selected documents and writes the one text to each of them.
 * abreObservacoes fills the editor with its settings and shows it; saving picks table, column and
 * key from the observation type, then grava updates the rows the console has selected. The memo
 * takes its text from the data source, but the write goes through UPDATE statements, not through
 * that dataset.
 */
#include "edoc/dialogs/observacao.h"

#include "edoc/shared/gerenciador_edoc.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QTextCursor>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

// Where one kind of document keeps its observations.
struct TF_eDocObservacao::Destino {
    // Table, column and key names go into the SQL text as they are, so they must stay fixed
    // literals like those below.
    const char* tabela;
    const char* coluna;
    const char* chave;  // the key column, as the selection names it too
    const char* documento;  // "NFe", "CTe", "MDFe" in the confirmation
    bool contaAteOFim;  // go to the last row first, so that the count is complete
};


TF_eDocObservacao::TF_eDocObservacao(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_eDocObservacao");
    setCaption(QString::fromUtf8("Observações"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(8, 6, 8, 8);
    auto* rotulo = fw::label(corpo, "Label1", "Observações");
    DBMemo1 = new TDBMemo(corpo);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataField("OBSERVACOES");
    rotulo->setBuddy(DBMemo1);
    v->addWidget(rotulo);
    v->addWidget(DBMemo1, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(560, 340);
}

void TF_eDocObservacao::prc_set_situacaoDocumento(const QString& p_situacao) { _situacao = p_situacao; }
void TF_eDocObservacao::prc_set_tipoObservacao(const QString& p_tipoObservacao) { _tipoObservacao = p_tipoObservacao; }
void TF_eDocObservacao::prc_set_database(TDatabase* p_database) { _database = p_database; }
void TF_eDocObservacao::prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) { _telaEdoc = p_telaEdoc; }

void TF_eDocObservacao::prc_set_dsObservacoes(TDataSource* p_dataSource) {
    _dataSource = p_dataSource;
    DBMemo1->setDataSource(p_dataSource);
}

void TF_eDocObservacao::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Situation C opens the text for reading only; _situacao must therefore be set before the form
    // is shown.
    DBMemo1->setReadOnly(_situacao == u"C");
    // The cursor starts at the end, so typing adds to the existing text.
    QTextCursor fim = DBMemo1->textCursor();
    fim.movePosition(QTextCursor::End);
    DBMemo1->setTextCursor(fim);
}

void TF_eDocObservacao::B_GravaClick(QObject*) {
    // The editor closes also when the write failed and showed its error.
    struct Fecha {
        TF_eDocObservacao* f;
        ~Fecha() { f->Close(); }
    } fecha{this};
    gravaObservacoes();
}

// The type picks both the destination and the console's selection: "ne" and "ns" read the same
// NF-e selection but write to the entry and the exit note table. An unknown type writes nothing,
// and the editor still closes after the message.
void TF_eDocObservacao::gravaObservacoes() {
    if (!_telaEdoc) throw std::logic_error("TF_eDocObservacao: no console was set");
    if (_tipoObservacao == u"ne") {
        gravarObservacaoEntrada(_telaEdoc->selecionarNFe());
    } else if (_tipoObservacao == u"ct") {
        gravarObservacaoCTe(_telaEdoc->selecionarCTe());
    } else if (_tipoObservacao == u"ns") {
        gravarObservacaoSaida(_telaEdoc->selecionarNFe());
    } else if (_tipoObservacao == u"mdf") {
        // The MDF-e selection belongs to a separate interface, so the cast asks whether this
        // console offers it.
        auto* mdfe = dynamic_cast<ISelecaoMDFe*>(_telaEdoc);
        if (!mdfe) throw std::logic_error("TF_eDocObservacao: the console lists no MDF-e");
        gravarObservacaoMDFe(mdfe->selecionarMDFe());
    } else {
        // By id it would land on some unrelated note.
        MessageDlg(QString::fromUtf8("Problemas ao gravar Observações!\rTipo de observação desconhecido: \"") +
                       _tipoObservacao + u'"',
                   mtError, mbOK);
    }
}

void TF_eDocObservacao::gravarObservacaoSaida(TQuery* Q_Notas) {
    grava(Q_Notas, {"KARVO_MAT.NOTA_SAIDA", "OBSERVACOES_CORPO", "ID_NOTA_FISCAL", "NFe", true});
}

void TF_eDocObservacao::gravarObservacaoEntrada(TQuery* Q_Notas) {
    grava(Q_Notas, {"KARVO_MAT.NOTA_ENTRADA", "OBSERVACOES_ADICIONAIS", "ID_NOTA_FISCAL", "NFe", true});
}

void TF_eDocObservacao::gravarObservacaoCTe(TQuery* Q_Notas) {
    grava(Q_Notas, {"KARVO_FIS.CTE", "OBSERVACOES_GERAIS", "ID_CTE", "CTe", false});
}

void TF_eDocObservacao::gravarObservacaoMDFe(TQuery* Q_Notas) {
    grava(Q_Notas, {"KARVO_FIS.MDFE", "INFORMACAO_COMPLEMENTAR", "ID_MDFE", "MDFe", false});
}

// Applies the memo's text to each selected document in one transaction. If the third of three
// updates fails, the first two are undone with it and the error is shown, not thrown.
void TF_eDocObservacao::grava(TQuery* Q_Notas, const Destino& d) {
    if (!Q_Notas) throw std::logic_error("TF_eDocObservacao: the console has no selection");
    if (!Q_Notas->Active()) Q_Notas->Open();
    if (d.contaAteOFim) Q_Notas->Last();
    Q_Notas->First();
    if (Q_Notas->RecordCount() > 1) {
        const QString doc = QString::fromLatin1(d.documento);
        const QString texto = QStringLiteral("Atenção! Existe mais de uma ") + doc +
                              QStringLiteral(" selecionada. Esta observação será aplicada em todas ") + doc +
                              QStringLiteral("´s selecionadas.\rCofirma a operação?");
        // No is the default button, so a stray Enter changes nothing; any answer but Yes returns
        // before the transaction starts.
        if (Application.MessageBox(texto, QStringLiteral("Atenção"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
            IDYES)
            return;
    }
    // Without prc_set_database the shared "Data_Base" connection is used.
    TDatabase* db = _database ? _database : TDatabase::FindDatabase("Data_Base");
    const QString texto = DBMemo1->Lines().join(QStringLiteral("\r\n"));
    // Only identifiers are placed by arg, since SQL cannot bind them; text and key travel as bound
    // values, so quotes in the text need no escaping.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = :observacoes WHERE %3 = :chave")
                            .arg(QLatin1String(d.tabela), QLatin1String(d.coluna), QLatin1String(d.chave));
    try {
        if (!db->InTransaction()) db->StartTransaction();
        for (Q_Notas->First(); !Q_Notas->Eof(); Q_Notas->Next())
            db->Handle()->execute(sql, {{QStringLiteral("observacoes"), texto},
                                        {QStringLiteral("chave"), Q_Notas->FieldByName(QLatin1String(d.chave))->Value()}});
        db->Commit();
    } catch (const std::exception& e) {
        // A failing StartTransaction leaves nothing open, so the rollback is conditional.
        if (db->InTransaction()) db->Rollback();
        MessageDlg(QStringLiteral("Problemas ao gravar Observações!\r") + QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

void abreObservacoes(QWidget* console, IImplementsEdoc* telaEdoc, TDataSource* ds, const QString& situacao,
                     const QString& tipo) {
    std::unique_ptr<TF_eDocObservacao, void (*)(TF_eDocObservacao*)> editor(TForm::Create<TF_eDocObservacao>(console),
                                                                         [](TF_eDocObservacao* p) { p->Free(); });
    // All settings come before ShowModal: FormShow reads the situation, and saving throws if no
    // console was set.
    editor->prc_set_situacaoDocumento(situacao);
    editor->prc_set_tipoObservacao(tipo);
    editor->prc_set_database(TDatabase::FindDatabase(QStringLiteral("Data_Base")));
    editor->prc_set_dsObservacoes(ds);
    editor->prc_set_telaEdoc(telaEdoc);
    editor->ShowModal();
}
