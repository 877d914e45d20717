#pragma once
// "Detalhe Recebimento Cheque": one cheque of the settlement screen's
// Q_Cheque_Pre, typed or read from the cheque reader: a serial reader whose
// packets fill bank, agency, cheque number and account while this editor is
// the active window, or a reader that types the line into its box.

#include "framework/forms/detail_grid2.h"

class TDBDateEdit;
class TDBEdit;
class TLabel;

namespace serial {
class Porta;
}

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    bool mostra_valor = false;
    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;

    TDBEdit* DBEdit1;  // bank
    TLabel* Label_Banco;
    TSpeedButton* b_banco;
    TDBEdit* DBEdit7;  // agency
    TDBEdit* DBEdit2;  // account
    TDBEdit* DBEdit3;  // cheque number
    TDBEdit* DBEdit9;  // value
    TDBEdit* DBEdit5;  // bearer
    TDBEdit* DBEdit12;  // title kind
    TSpeedButton* B_Especie;
    TLabel* Label_Especie;
    TDBEdit* DBEdit4;  // the cheque line
    TSpeedButton* B_CodigoBarra;
    TDBDateEdit* DBDateEdit1;  // original due date
    TDBDateEdit* DBDateEdit2;  // due date
    TDBEdit* DBEdit_Cliente;
    TLabel* Label11;  // client's name
    TLabel* Label6;  // "Empenho" / "Conta Contábil"
    TDBEdit* DBEdit_Empenho;
    TLabel* Label_Empenho;
    TSpeedButton* B_Porta;  // "Configurar"
    TLabel* ComLed1;  // lit while the port is open
    serial::Porta* ComPort1;

    void FormShow(QObject* Sender) override;
    void ConfiguraLeitor();
    // A packet of the reader or a typed line: the cheque's fields, or
    // "Erro na leitura do cheque!" with the fields kept. Only while this
    // editor is the active window.
    void ComDataPacket1Packet(const QString& Str);
    void DecodificaLinha(const QString& texto);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit12Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void DBDateEdit1Exit(QObject* Sender);
    void DBDateEdit2Exit(QObject* Sender);
    void B_CodigoBarraClick(QObject* Sender);
    void B_PortaClick(QObject* Sender);
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;

private:
    void led();
    bool saindoLinha_ = false;
};
