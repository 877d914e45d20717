#pragma once
// "Detalhes Serviços": the modal editor of one item of a manual outgoing note.
// Its controls carry the names of the engine's field-state map and only
// reflect it; typing writes the row, leaving a field runs the engine's exit,
// a look-up button (or F3 in its field) picks a code through the global
// look-up dialogs and runs the same exit.

#include "invoices/item/item_nota_avulsa.h"

#include <ui/form.h>

#include <QPointer>

#include <hostdb/hostdb.h>

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;
class TDataSet;
class TDataSource;
class TDBGrid;
class TPageControl;
class TQuery;
class TSpeedButton;
class TF_Nota_Avulsa_Detalhe_item_exportacao;
class TF_NotaAvulsaDetalheItemExportacaoRemessa;

class TF_Nota_Avulsa_Detalhe_Item : public TForm {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Item(QWidget* owner, hostdb::Session& session);
    ~TF_Nota_Avulsa_Detalhe_Item() override;

    // Opens the item (Null: a new one) of a note and shows the form's state.
    void Abre(const QVariant& sequencialNotaSaida, const QVariant& sequencialItem);
    // The opener's defaults of a new item.
    std::function<void(invoices::NotaLinha&)> AfterInsert;
    invoices::ItemNotaAvulsa& item() { return *item_; }
    // Writes the map and the row into the controls.
    void reflete();

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick();
    // Saves the item and starts a new one on the same note.
    void B_NovoClick();
    // The look-up of a button, as its click runs it.
    void Pesquisa(const QString& botao);

    // Export links and assets.
    TQuery *Q_ItemExportacao, *Q_ItemExportacaoSaida, *Q_Bens;
    TDataSource *DS_ItemExportacao, *DS_ItemExportacaoSaida, *DS_Bens;
    TDBGrid *cxGridExportacaoDBTableView1, *grdNotaSaida, *grdAdiantamentoDBTableView1;
    // Child forms: a Free of this form frees them first, so they are held weakly.
    QPointer<TF_Nota_Avulsa_Detalhe_item_exportacao> exportacaoEntrada;
    QPointer<TF_NotaAvulsaDetalheItemExportacaoRemessa> exportacaoRemessa;
    // The link buttons by name: the item is saved first, then the editor
    // runs on its dataset, which is opened again.
    void BotaoExportacao(const QString& botao);
    void pgExportacaoChange();
    void B_AdicionaAdiantamentoClick();
    void B_ExcluiAdiantamentoClick();
    void btnCalculoDifalClick();
    void Q_ItemExportacaoAfterInsert(TDataSet* DataSet);
    void Q_ItemExportacaoAfterOpen(TDataSet* DataSet);
    void Q_ItemExportacaoBeforePost(TDataSet* DataSet);
    void Q_ItemExportacaoSaidaBeforePost(TDataSet* DataSet);

private:
    struct Ligacao {
        QWidget* controle;
        QString coluna;  // empty: a control without a field
    };
    // A labelled row of a page: the edit, its look-up button and a read-only
    // description beside it when asked.
    QWidget* campo(QWidget* pagina, const QString& legenda, const char* nome, const char* coluna, bool leitura = false,
                   const char* botao = nullptr, const char* descricao = nullptr);
    QWidget* edit(QWidget* pai, const char* nome, const char* coluna, bool leitura = false);
    QWidget* caixa(QWidget* pai, const char* nome, const char* legenda, const char* coluna);
    QWidget* modalidade(QWidget* pai, const char* nome, const char* coluna);
    TSpeedButton* botao(QWidget* pai, const char* nome, bool ligado = true);
    void sai(const QString& nome, QWidget* controle, const QString& coluna);
    void recusa(const invoices::RecusaNota& r);
    void reabre(TQuery* q);
    void reabreVinculos();  // the link and asset datasets for the item's key
    void foca(const QString& nome);
    bool alterado() const;
    // The declared type of a column of the item table.
    hostdb::ColumnType tipoColuna(const QString& coluna);

    std::unique_ptr<invoices::ItemNotaAvulsa> item_;
    hostdb::Session& sessao_;
    QHash<QString, hostdb::ColumnType> tipos_;
    QList<Ligacao> ligacoes_;
    TPageControl *paginas_ = nullptr, *subImpostos_ = nullptr, *subComplemento_ = nullptr, *subPatrimonio_ = nullptr,
                 *pgExportacao_ = nullptr;
    QVariantMap mostrado_;  // the row as the show left it
    bool refletindo_ = false;
};

extern TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item;
