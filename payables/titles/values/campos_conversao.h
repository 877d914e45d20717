#pragma once
// The "Conversão" page of the payable-title editor: the titles a conversion
// took and the ones it made, the current title drawn bold in navy.

#include <QObject>

class TDataSource;
class TDBGrid;
class TF_Titulo_Pagar_Detalhe;
class TLabel;
class TQuery;
class TTabSheet;

class TConversaoTitulo : public QObject {
    Q_OBJECT
public:
    explicit TConversaoTitulo(TF_Titulo_Pagar_Detalhe& editor);

    TTabSheet* Pagina;
    TQuery* Q_ConversaoOrigem;
    TQuery* Q_ConversaoDestino;
    TDataSource* DS_ConversaoOrigem;
    TDataSource* DS_ConversaoDestino;
    TDBGrid* DBGrid_Origem;
    TDBGrid* DBGrid_Destino;
    TLabel* L_Conversao;
    TLabel* L_Data;
    TLabel* L_Valor;
    int Conversao = 0;

    // The showing set-up: the conversion of the title, the page when it has one.
    void AoMostrar();

private:
    TF_Titulo_Pagar_Detalhe& e_;
};
