#pragma once
// "Observações": the observation text printed on fiscal documents, edited on
// the current document of a console and written to every document of the
// kind that the console has selected. The console sets the context through
// the five setters, shows the editor modally and releases it.

#include "framework/forms/detail_grid5.h"

#include <QString>

class IImplementsEdoc;
class TDatabase;
class TDataSource;
class TDBMemo;
class TQuery;

// What a console that lists MDF-e offers besides IImplementsEdoc: its
// selected manifests (one row each, with the column id_mdfe).
class ISelecaoMDFe {
public:
    virtual ~ISelecaoMDFe() = default;
    virtual TQuery* selecionarMDFe() = 0;
};

class TF_eDocObservacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_eDocObservacao(QWidget* owner = nullptr);

    TDBMemo* DBMemo1;

    void prc_set_situacaoDocumento(const QString& p_situacao);
    void prc_set_tipoObservacao(const QString& p_tipoObservacao);
    void prc_set_database(TDatabase* p_database);
    void prc_set_dsObservacoes(TDataSource* p_dataSource);
    void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc);

    void gravaObservacoes();
    void gravarObservacaoSaida(TQuery* Q_Notas);
    void gravarObservacaoEntrada(TQuery* Q_Notas);
    void gravarObservacaoCTe(TQuery* Q_Notas);
    void gravarObservacaoMDFe(TQuery* Q_Notas);

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;

private:
    struct Destino;
    void grava(TQuery* Q_Notas, const Destino& destino);

    QString _situacao;
    QString _tipoObservacao;
    TDatabase* _database = nullptr;
    IImplementsEdoc* _telaEdoc = nullptr;  // the console owns the editor and outlives it
    TDataSource* _dataSource = nullptr;
};

// A console's observation editor: the situation and kind of the current row of
// `ds`, edited modally on the host connection and released, also on failure.
void abreObservacoes(QWidget* console, IImplementsEdoc* telaEdoc, TDataSource* ds, const QString& situacao,
                     const QString& tipo);
