#pragma once
// The reports of a shipment's notes, over selection list 0: the loading
// order `RP_Ordem_Carregamento` and the document without fiscal value
// `ppReport_Doc` (one page block per note, with its titles and items).

#include "framework/reports/report_frames.h"

#include <memory>

class TQuery;

namespace report {
class DataSetPipeline;
}

class TRP_Ordem_Carregamento : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TRP_Ordem_Carregamento(QObject* owner = nullptr);
    ~TRP_Ordem_Carregamento() override;
    TQuery* Q_Ordem_Carregamento;
    report::Element* QRL_DataExtenso;
    // "<city>, <day> de <month> de <year>" for today.
    static QString DataPorExtenso(const QString& cidade, const QDate& dia);
};

class TppReport_Doc : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TppReport_Doc(QObject* owner = nullptr);
    ~TppReport_Doc() override;
    TQuery* Q_Doc;
    TQuery* Q_Tit;
    TQuery* Q_Item;

private:
    void cabecalhoNota();
    std::unique_ptr<report::DataSetPipeline> titulos_, itens_;
};
