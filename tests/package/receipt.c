/* A point-of-sale program's first steps against the installed library: one receipt, then the
 * receipt counter read back. Built with `pkg-config --cflags --libs tarvik`. */
#include <tarvik.h>

#include <stdio.h>
#include <string.h>

static int check(const char* what, int32_t answer) {
    if (answer != 0) {
        fprintf(stderr, "%s answered %d\n", what, (int)answer);
        return 1;
    }
    return 0;
}

int main(void) {
    int failures = 0;
    failures += check("ecfImpCab", ecfImpCab(0));
    failures += check("ecfVendaItem3d", ecfVendaItem3d("7891234567890", "ARROZ 5KG", "001,000",
                                                       "1000", 0, "UN", "2"));
    failures += check("ecfPagamento", ecfPagamento(0, "00", "1000", 0));
    failures += check("ecfFimTransVinc", ecfFimTransVinc("OPERADOR", "00"));
    const char* status = ecfStatusImp();
    if (status == NULL || strstr(status, "Erro") != NULL) {
        fprintf(stderr, "ecfStatusImp answered %s\n", status ? status : "(null)");
        ++failures;
    }
    if (failures == 0)
        printf("receipt printed: %s\n", status);
    return failures == 0 ? 0 : 1;
}
