#pragma once
// The order detail's weighing waybill ("Imprime Romaneio de Abate" on the
// lots tab): the text-print component RDprint1 and the waybill datasets,
// the lot header reloaded when a lot is focused, and the dispatch of the
// configured layout (text pages through the set-up dialog, or the slaughter
// waybill reports H, M and N in preview).

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

class TF_OrdemCompraDetalhe;
class TQuery;
class TRDprint;

namespace textprint {
class TextPages;
}

namespace purchase::waybills {
class DadosRomaneio;
}

namespace purchase {

class RelatorioRomaneioH;
class RelatorioLayoutM;

class RomaneioPesagemOrdem : public QObject {
    Q_OBJECT
public:
    explicit RomaneioPesagemOrdem(TF_OrdemCompraDetalhe& detalhe);
    ~RomaneioPesagemOrdem() override;
    static RomaneioPesagemOrdem* de(TF_OrdemCompraDetalhe& detalhe);

    TRDprint* RDprint1;
    waybills::DadosRomaneio* dados;
    TQuery* Q_PesagemCarcaca;
    TQuery* Q_Principal;

    // A lot was focused: its header reloaded.
    void loteFocado();
    void SpeedButton3Click(QObject* Sender);

    RelatorioRomaneioH& relatorioH();
    RelatorioLayoutM& relatorioM();

private:
    QVariant lote() const;
    void imprimeTexto(int colunas, const std::function<void(textprint::TextPages&)>& layout);
    TF_OrdemCompraDetalhe& d_;
    std::unique_ptr<RelatorioRomaneioH> h_;
    std::unique_ptr<RelatorioLayoutM> m_;
};

}  // namespace purchase
