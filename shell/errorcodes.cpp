/*
 * Keeps the printer's error numbers and their Portuguese messages in one table and serves it in
 * two forms. errorMessage looks up a single number for the error report on screen, and
 * errorListFile turns the whole table into the bytes of the text file. Both read the same entries,
 * so a message changed in the table changes in both places.
 */
#include "shell/errorcodes.h"

#include "driver/cp1252.h"

#include <map>

namespace {

// The map is built at the first call and shared by later ones. Its values point to string
// literals, which live as long as the program, so nothing has to be freed.
const std::map<int, const char*>& table() {
    // Each number may stand here once: the map keeps one entry per key, and a repeated number
    // would lose one of its messages without any error. Messages may repeat, as for 107 and 141,
    // so a text does not identify its number. The numbers have gaps, for example 93 and 122 to
    // 125.
    static const std::map<int, const char*> messages = {
        {0, "Comando executado com sucesso."},
        {4, "Impressora fora de linha ou desligada."},
        {65, "Impressora com cupom fiscal aberto."},
        {66, "Número máximo de cabeçalhos alcançado."},
        {67, "Erro no tamanho da linha."},
        {68, "Cabeçalho já impresso."},
        {69, "Não começou a venda."},
        {70, "Valor inválido."},
        {71, "Total montante diferente."},
        {72, "Total imposto diferente."},
        {73, "Valor menor que o total da venda."},
        {74, "Valor maior que o total da venda."},
        {78, "Número máximo de reduções alcançado."},
        {79, "Erro de checksum (erro de comunicação)."},
        {80, "Não use a palavra TOTAL em descrições."},
        {81, "Papel próximo do fim."},
        {82, "Data não localizada."},
        {83, "Memória fiscal não inicializada."},
        {84, "Erro na MEF (requer intervenção técnica)."},
        {85, "Perda da RAM (requer intervenção técnica)."},
        {86, "Não houve pagamento."},
        {87, "Cupom já totalizado."},
        {88, "Não pode cancelar venda."},
        {89, "Comando não completo."},
        {90, "Cupom aberto."},
        {91, "Não há cupom a cancelar."},
        {92, "Tabela de taxas não inicializada."},
        {94, "Comprovante não programado ou taxa inválida."},
        {95, "Cancelamento inválido."},
        {96, "Nada a retificar."},
        {97, "Redução Z não localizada."},
        {98, "Cabeçalho não carregado."},
        {99, "Impressora em intervenção técnica."},
        {100, "Impressora em período de venda."},
        {101, "Comando aceito só com intervenção técnica."},
        {102, "Desconto inválido."},
        {103, "Limite de linhas por cupom ultrapassado."},
        {104, "Linha comercial somente após o total."},
        {105, "Número do CGC ou Inscrição Estadual inválido."},
        {106, "Posição de alíquota não disponível."},
        {107, "Comando inválido."},
        {108, "Não houve o fechamento do dia."},
        {109, "Erro fatal (requer intervenção técnica)."},
        {110, "Alteração inválida."},
        {111, "Data já alterada."},
        {112, "Alíquota não carregada."},
        {113, "Fechamento diário não realizado."},
        {114, "Abertura do dia inválida."},
        {115, "Fechamento já realizado."},
        {116, "Ajuste somente de +/- 1 hora."},
        {117, "Acréscimo inválido."},
        {118, "Pagamento incompleto."},
        {119, "Cheque não posicionado."},
        {120, "Comando para cheque fora da seqüência."},
        {121, "Erro de gravação na memória fiscal."},
        {126, "Comando fora de seqüência."},
        {127, "Autenticação sem papel."},
        {128, "Cupom não selecionado."},
        {129, "Faltou localidade."},
        {130, "Faltaram informações."},
        {131, "Faltou percurso."},
        {132, "Queda de energia."},
        {133, "Data inválida."},
        {134, "Item fora da faixa."},
        {135, "Item não vendido."},
        {136, "Parâmetro errado."},
        {137, "Limite de valor de item ultrapassado."},
        {138, "Relógio fora de operação."},
        {139, "Pagamento não definido."},
        {140, "Limite de Autenticação atingido."},
        {141, "Comando inválido."},
        {142, "Posição já programada."},
        {143, "Posição inexistente."},
        {144, "Cupom vinculado pendente."},
        {145, "Excesso de Documentos Vinculados."},
        {146, "Cupom vinculado pendente."},
        {147, "Em horário já solicitado."},
        {148, "Cristal do relógio não oscila."},
        {149, "Pagamentos não inicializados."},
        {150, "Inscrição estadual inválida."},
        {151, "Extenso excedido."},
        {152, "Cupom com valor zerado."},
        {153, "Codificação já programada."},
        {154, "Não há vínculos a cupom."},
        {155, "Redução não permitida."},
        {156, "Caracter repetido na codificação."},
        {157, "Caracter proibido na codificação."},
    };
    return messages;
}

} // namespace

std::optional<QString> errorMessage(int errorCode) {
    const auto it = table().find(errorCode);
    // An unlisted number such as 93 is an ordinary result, not a failure: ErrorDialog then shows
    // the number and leaves its message label as it was. Zero is listed, with the text for
    // success.
    if (it == table().end())
        return std::nullopt;
    // The literals are read as UTF-8, so this source must stay in that encoding or the accented
    // letters come out wrong.
    return QString::fromUtf8(it->second);
}

QByteArray errorListFile() {
    QByteArray file;
    for (const auto& [code, message] : table()) {
        // The number is padded to three places, so 4 becomes "  4 - " and 65 becomes " 65 - ", and
        // the messages line up. The message is filled in last, so a percent sign in it could not
        // be taken for a place marker.
        file +=
            cp1252::encode(QStringLiteral("%1 - %2").arg(code, 3).arg(QString::fromUtf8(message)));
        // The line end is already complete here, so the file must be written without
        // QIODevice::Text, which on Windows would add a second CR. The last line gets one too.
        file += "\r\n";
    }
    return file;
}
