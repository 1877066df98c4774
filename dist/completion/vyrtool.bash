# bash completion of vyrtool: its commands, each command's options, the export's formats
# and file names. It needs nothing of the bash-completion package, and works as well when
# that package's loader finds it in .../bash-completion/completions/vyrtool.

_vyrtool_formats="json ics vcf csv"

_vyrtool_options() {
  case $1 in
    compact | dump) echo "--raw-log --no-sync --help -h --" ;;
    check) echo "--json --max --encoding --help -h --" ;;
    export) echo "--format -f --table --split --tasks-as --reachable-only --vcard --encoding --max --no-sync --help -h --" ;;
    *) echo "--help -h --version" ;;
  esac
}

_vyrtool() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # bash breaks "--format=ics" into "--format", "=" and "ics" (COMP_WORDBREAKS holds
  # '='): the value of an option given with '=' is completed as if it were the next word.
  local option=
  if [[ $cur == = ]]; then
    option=$prev
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    # A COMP_WORDBREAKS without '=' keeps the word whole.
    option=${cur%%=*}
    cur=${cur#*=}
  else
    option=$prev
  fi

  # The command is the first word after vyrtool that is not an option; the operands
  # after it are counted, so that the first one can be the data file.
  local command= operands=0 i word ended=
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -z $ended && $word == -- ]]; then
      ended=yes
    elif [[ -z $ended && ($word == -* || $word == =) ]]; then
      :
    elif [[ -z $ended && ${COMP_WORDS[i - 1]} =~ ^(-f|--format|--max|--table|--split|--tasks-as|--vcard|--encoding|=)$ ]]; then
      : # an option's value
    elif [[ -z $command ]]; then
      command=$word
    else
      ((operands++))
    fi
  done

  case $option in
    -f | --format)
      [[ $command == export ]] && COMPREPLY=($(compgen -W "$_vyrtool_formats" -- "$cur"))
      return 0
      ;;
    --max | --encoding)
      [[ $command == check || $command == export ]] && return 0
      ;;
    --table)
      [[ $command == export ]] && COMPREPLY=($(compgen -W "tasks contacts dates" -- "$cur"))
      return 0
      ;;
    --tasks-as)
      [[ $command == export ]] && COMPREPLY=($(compgen -W "todo event" -- "$cur"))
      return 0
      ;;
    --vcard)
      [[ $command == export ]] && COMPREPLY=($(compgen -W "3.0 4.0" -- "$cur"))
      return 0
      ;;
    --split)
      [[ $command == export ]] && COMPREPLY=($(compgen -d -- "$cur"))
      return 0
      ;;
  esac

  if [[ -z $ended && $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_vyrtool_options "$command")" -- "$cur"))
    return 0
  fi
  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "compact dump check export" -- "$cur"))
    return 0
  fi

  # File names: the data file first (*.vyr, in any case, and folders), then any file.
  compopt -o filenames 2>/dev/null
  local IFS=$'\n'
  if ((operands == 0)); then
    COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.[vV][yY][rR]' -- "$cur"))
  elif ((operands == 1)) && [[ $command != check ]]; then
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
  return 0
}

complete -F _vyrtool vyrtool
