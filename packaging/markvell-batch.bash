# bash completion for markvell-batch: its options, and for each option's value the
# files it takes.

_markvell_batch()
{
    local cur prev
    _init_completion || return

    case $prev in
        --key)
            _filedir can
            return
            ;;
        --exam)
            _filedir exam
            return
            ;;
        --class-list)
            _filedir '@(csv|tsv|txt)'
            return
            ;;
        --report | --csv | --stats | --class-report | --grades | --corrections)
            _filedir
            return
            ;;
        --range | --answer-sens | --version-sens | --code-sens | --versions | --subject | \
            --date-time | --jobs | --code-column)
            # A value of the user's own: nothing to offer.
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--key --range --answer-sens --version-sens --code-sens
            --versions --report --csv --stats --class-report --exam --replace
            --class-list --code-column --grades --corrections --no-corrections
            --no-annotate --no-date --no-score --no-legend --no-mark-correct
            --subject --date-time --from-csv --all-formats --allow-sample-rows
            --jobs --help --version' -- "$cur"))
        return
    fi
    # Directories of scans and scanner files.
    _filedir '@(jpg|jpeg|png|heic|heif|tif|tiff|pdf|csv)'
} && complete -F _markvell_batch markvell-batch
