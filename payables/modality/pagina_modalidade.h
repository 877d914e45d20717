#pragma once
// The title editor's page "Modalidade Pagamento": the title's modality rows,
// the wallet still to be covered, and the buttons that open each row in the
// modality form; the checks every row passes before it is stored.

#include <QObject>
#include <QVariant>

class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;

namespace payables::modalidade {

class PaginaModalidade : public QObject {
    Q_OBJECT
public:
    PaginaModalidade(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina);

    TTabSheet* TabSheet4;
    TQuery* Q_Titulo_Modalidade;
    TUpdateSQL* Upd_Titulo_Modalidade;
    TDataSource* DS_Titulo_Modalidade;
    TQuery* Q_Total_Modalidade;
    TEdit* DBText_ValorCarteira;
    TDBGrid* DBGrid3;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton3;
    TPopupMenu* PopupMenu3;
    TF_Titulo_Pagar_Detalhe_Modalidade* Modalidade;

    // Opens the title's rows and works out the wallet; an editable opening
    // stores a changed wallet with the title.
    void Abre();
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);

    void Q_Titulo_ModalidadeAfterInsert(TDataSet* DataSet);
    void Q_Titulo_ModalidadeBeforePost(TDataSet* DataSet);
    void Q_Titulo_ModalidadeBeforeDelete(TDataSet* DataSet);

private:
    bool devolucao() const;
    bool tituloEditavel() const;
    void reabre();
    void salvaTitulo();
    void passaContexto();
    QVariant chave() const;
    TF_Titulo_Pagar_Detalhe* editor_;
};

}  // namespace payables::modalidade
