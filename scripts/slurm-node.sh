#!/usr/bin/env bash
# A throw-away single-node Slurm in a scratch folder, for the table's cluster
# test. Usage: scripts/slurm-node.sh start DIR | stop DIR
#   start: writes DIR/slurm.conf, starts munged, slurmctld and slurmd, and
#          waits for the node to be idle; prints "export SLURM_CONF=..." lines.
#          If the daemons cannot start it prints their logs and exits 1.
#   stop:  cancels the jobs, waits for an empty queue, then ends the daemons by
#          their pids (a job's step daemon otherwise outlives them).
# Needs root and the packages slurmctld slurmd slurm-client munge.
set -u
action=${1:?start or stop}
dir=$(realpath -m "${2:?scratch folder}")
export SLURM_CONF="$dir/slurm.conf"

logs() {
  for f in "$dir"/log/*.log; do [[ -f $f ]] && { echo "----- $f"; tail -n 40 "$f"; }; done
}

# Ends daemons by their pid files: all asked at once, then waited for, and
# killed when they have not gone within 5 s.
stop_pids() {
  local pids=() file pid
  for file in "$@"; do
    [[ -f $file ]] || continue
    pid=$(cat "$file")
    kill "$pid" 2>/dev/null && pids+=("$pid")
  done
  for _ in $(seq 50); do
    local alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [[ $alive -eq 0 ]] && return 0
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  return 0
}

if [[ $action == stop ]]; then
  if [[ -f $SLURM_CONF ]]; then
    scancel --quiet --user="$(id -un)" 2>/dev/null
    for _ in $(seq 100); do
      [[ -z "$(squeue -h 2>/dev/null)" ]] && break
      sleep 0.1
    done
  fi
  # The queue is empty, so no step daemon is left to outlive them.
  stop_pids "$dir/slurmd.pid" "$dir/slurmctld.pid" "$dir/munged.pid"
  exit 0
fi

[[ $action == start ]] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
for tool in munged mungekey slurmctld slurmd sinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh --test)" >&2; exit 1; }
done
host=$(hostname -s)
mkdir -p "$dir"/{state,spool,log,munge}
chmod 0711 "$dir" "$dir/munge"
rm -f "$dir/munge.key"
mungekey -c -k "$dir/munge.key" >/dev/null 2>&1 || mungekey --create --keyfile="$dir/munge.key" || exit 1
chmod 0600 "$dir/munge.key"
# Ports of this run's own, so several trees can test on one machine.
base=$(( 20000 + (RANDOM % 2000) * 2 ))
cat > "$SLURM_CONF" <<CONF
ClusterName=velmorantest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$base
SlurmdPort=$((base + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge/munge.socket
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
JobCompType=jobcomp/filetxt
JobCompLoc=$dir/log/jobcomp.txt
SchedulerParameters=batch_sched_delay=0
MpiDefault=none
ReturnToService=2
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
NodeName=$host NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=debug Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF

munged --socket="$dir/munge/munge.socket" --key-file="$dir/munge.key" --pid-file="$dir/munged.pid" \
  --log-file="$dir/log/munged.log" --seed-file="$dir/munge.seed" --force ||
  { echo "munged did not start"; logs; exit 1; }
slurmctld -f "$SLURM_CONF" || { echo "slurmctld did not start"; logs; "$0" stop "$dir"; exit 1; }
slurmd -f "$SLURM_CONF" -N "$host" || { echo "slurmd did not start"; logs; "$0" stop "$dir"; exit 1; }
for _ in $(seq 100); do
  if [[ "$(sinfo -h -N -o %t 2>/dev/null)" == idle ]]; then
    echo "export SLURM_CONF=$SLURM_CONF"
    exit 0
  fi
  sleep 0.1
done
echo "the Slurm node did not become idle within 10 s: $(sinfo -h -N -o '%t %E' 2>&1)"
logs
"$0" stop "$dir"
exit 1
